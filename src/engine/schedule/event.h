#pragma once
// Static multicast events. Listeners run in the order they were added, over a snapshot taken when the raise
// begins: a listener removed during a raise is still called in that raise, one added is not. A listener that
// is an engine object is skipped once it no longer exists, so a forgotten removal cannot call freed memory.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/object.h"

namespace engine {

template <class... Args>
class Event {
  public:
    /// Adds a member of an engine object; adding the same pair twice makes it run twice, as it would.
    template <class T>
    requires std::derived_from<T, Object>
    void Add(T* owner, void (T::*method)(Args...)) {
        Listener listener{owner, Key(method), owner->handle(),
                          [owner, method](Args... args) { (owner->*method)(args...); }};
        Modify([&](std::vector<Listener>& list) { list.push_back(std::move(listener)); });
    }
    /// Removes the earliest matching pair; removing what was never added does nothing.
    template <class T>
    requires std::derived_from<T, Object>
    void Remove(T* owner, void (T::*method)(Args...)) {
        const MethodKey key = Key(method);
        Modify([&](std::vector<Listener>& list) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Listener& l) { return l.owner == owner && l.method == key; });
            if (it != list.end()) list.erase(it);
        });
    }
    /// Adds a plain function, identified by `owner` for removal.
    void Add(const void* owner, std::function<void(Args...)> call) {
        Listener listener{owner, {}, {}, std::move(call)};
        Modify([&](std::vector<Listener>& list) { list.push_back(std::move(listener)); });
    }
    void Remove(const void* owner) {
        Modify([&](std::vector<Listener>& list) {
            auto it =
                std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.owner == owner; });
            if (it != list.end()) list.erase(it);
        });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) {
            if (listener.handle.index != 0 && !ObjectTable::Find(listener.handle)) continue;
            listener.call(args...);
        }
    }
    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
    void Clear() { listeners_.reset(); }

  private:
    using MethodKey = std::array<unsigned char, 16>;
    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    struct Listener {
        const void* owner;
        MethodKey method;
        Handle handle;
        std::function<void(Args...)> call;
    };
    // Copy on write keeps the snapshot of a running raise intact while listeners change.
    template <class Change>
    void Modify(Change change) {
        auto next = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                               : std::make_shared<std::vector<Listener>>();
        change(*next);
        listeners_ = std::move(next);
    }
    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine

#pragma once
// Weak references between objects: a Ref never dangles, it reads empty once its object is gone.
#include <concepts>
#include <cstddef>
#include <type_traits>

#include "engine/object/object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    /// The object, or null when it was destroyed (or of an unloaded scene) or never set.
    T* get() const { return static_cast<T*>(ObjectTable::Find(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    Handle handle_;
};

}  // namespace engine

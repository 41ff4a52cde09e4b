#pragma once
// Every engine object registers in one process-wide handle table, so a handle kept anywhere (even in a static
// field that outlives its scene or its runtime) can tell whether its object still exists.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// A generation-checked id; index 0 is never used, so a default Handle is empty.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

/// The table behind every Handle. Single-threaded, like the rest of the object model.
class ObjectTable {
  public:
    /// The object behind a handle, or null when it was destroyed or never existed.
    static Object* Find(Handle handle) {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

  private:
    friend class Object;
    using Slot = ObjectSlot;
    static Handle Add(Object* object);
    static void Remove(Handle handle);

    static inline std::vector<Slot> slots_ = std::vector<Slot>(1);
    static inline std::vector<uint32_t> freeSlots_;
};

/// Base of GameObject and Component: identity and the handle that weak references hold.
class Object {
  public:
    Object() : handle_(ObjectTable::Add(this)) {}
    virtual ~Object() { ObjectTable::Remove(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The handle of this object; valid for as long as the object lives.
    Handle handle() const { return handle_; }

  private:
    Handle handle_;
};

}  // namespace engine

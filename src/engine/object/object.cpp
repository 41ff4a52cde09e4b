#include "engine/object/object.h"

namespace engine {

Handle ObjectTable::Add(Object* object) {
    uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    return Handle{index, slots_[index].generation};
}

void ObjectTable::Remove(Handle handle) {
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    // A new generation makes every handle to the old occupant read empty, even once the slot is reused.
    ++slot.generation;
    freeSlots_.push_back(handle.index);
}

}  // namespace engine

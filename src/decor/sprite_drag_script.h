#pragma once
// A draggable piece: it follows the pointer while dragged, and removes what it is dropped on when that is
// tagged "Finish".
#include "engine/object/behaviour.h"

class SpriteDragScript : public engine::Behaviour {
  public:
    /// Bound to a drag event: puts the object at the pointer's screen position.
    void OnDrag();
    void OnTriggerEnter(engine::Collider& other) override;
};

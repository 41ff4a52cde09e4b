#pragma once
// An area that records whether the player's drone is inside it.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class BoxCollider;
}

class triggercheck : public engine::Behaviour {
  public:
    /// The player is inside.
    bool triggerBool = false;
    /// Kept for data that sets it; not used.
    engine::Ref<engine::BoxCollider> trigcol;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

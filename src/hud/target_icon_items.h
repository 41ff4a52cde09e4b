#pragma once
// The parts of a target marker that its actor drives: the health bar and the lock sign.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"

class TargetIconItems : public engine::Behaviour {
  public:
    /// Fill shows the actor's health.
    engine::Ref<engine::Image> HealthBar;
    /// Shown while the actor is locked as a missile target.
    engine::Ref<engine::GameObject> LockUI;
};

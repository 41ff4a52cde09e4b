#pragma once
// What launchers and guided projectiles share: who fired, what to steer toward, and what may be hurt.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class WeaponBase : public engine::Behaviour {
  public:
    /// The object that fired; a launcher without one takes the root of its own hierarchy at start.
    engine::Ref<engine::GameObject> Owner;
    /// What a guided projectile steers toward.
    engine::Ref<engine::GameObject> Target;
    std::vector<std::string> TargetTag{"Enemy"};
    /// The projectile is pushed by a force when it is spawned.
    bool RigidbodyProjectile = false;
    /// Kept for data that sets them; nothing turns by them.
    glm::vec3 TorqueSpeedAxis{0.0f};
    engine::Ref<engine::GameObject> TorqueObject;
};

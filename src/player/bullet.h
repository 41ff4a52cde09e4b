#pragma once
// A shell that flies a ballistic arc to a target: it waits a quarter second, then covers the distance at the
// launch angle under gravity and stops where the arc ends.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"
#include "engine/schedule/routine.h"

class bullet : public engine::Behaviour {
  public:
    /// What the shell flies to.
    engine::Ref<engine::Transform> target;
    /// Kept for data that sets them; the flight does not use them.
    const engine::Template* bulletprefab = nullptr;
    const engine::Template* enemyprefab = nullptr;
    /// Launch angle in degrees.
    float firingAngle = 20.0f;
    /// Downward acceleration of the flight, units/s².
    float gravity = 9.8f;

    void Awake() override;
    void Start() override;
    /// The flight; started before the first frame.
    engine::Routine SimulateProjectile();

  private:
    engine::Ref<engine::Transform> Projectile;
};

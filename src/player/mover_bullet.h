#pragma once
// A bullet that homes on a target object at a steady speed; the units it is meant for ("Human", "Friend",
// "Tank") react to it themselves, anything else stops it.
#include "player/weapon_base.h"

namespace engine {
struct Collision;
class Collider;
}  // namespace engine

class MoverBullet : public WeaponBase {
  public:
    /// Kept for data that sets it; the flight does not use it.
    float Damping = 3.0f;
    /// Seconds before the bullet destroys itself.
    int Lifetime = 0;
    /// Units per second.
    float SpeedMax = 10.0f;
    /// Height above the target's position that the bullet aims at.
    float Offset = 0.0f;
    engine::Ref<engine::GameObject> Target1;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// A bullet moved by script meets things through a trigger collider; the rule is the same.
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Touched(const engine::GameObject& other);
};

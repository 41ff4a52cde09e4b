/*
 * Moves a bullet each frame straight toward a point above its target, and removes it when Lifetime
 * runs out or sooner on contact. Collisions and triggers both end in Touched, so one tag rule
 * decides which contacts it survives.
 */
#include "player/mover_bullet.h"

#include "core/vocabulary.h"
#include "engine/base/game_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/runtime/runtime.h"

void MoverBullet::Start() {
    runtime().Destroy(gameObject(), static_cast<float>(Lifetime));
}

void MoverBullet::Update() {
    engine::GameObject* target = Target1.get();
    // Once the target is gone this code stops moving the bullet, which then waits for a contact or
    // its timed destruction.
    if (!target) return;
    engine::Transform& self = transform();
    const glm::vec3 aim = target->transform().position() + glm::vec3(0.0f, Offset, 0.0f);
    self.SetPosition(engine::MoveTowards(self.position(), aim, SpeedMax * runtime().clock().deltaTime()));
}

void MoverBullet::OnCollisionEnter(const engine::Collision& collision) {
    Touched(collision.gameObject);
}

void MoverBullet::OnTriggerEnter(engine::Collider& other) {
    Touched(other.gameObject());
}

void MoverBullet::Touched(const engine::GameObject& other) {
    if (other.CompareTag(tags::kHuman) || other.CompareTag(tags::kFriend) || other.CompareTag(tags::kTank))
        return;
    runtime().Destroy(gameObject());
}

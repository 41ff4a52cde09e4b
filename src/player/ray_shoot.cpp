/*
 * Settles the whole shot in Start: it turns off collisions with the owner, casts the ray, spawns
 * the explosion, sends the damage and lays the trail. Update afterwards only moves the trail's
 * near end. Damage, Owner and TargetTag are read in Start, so they must be set before it runs.
 */
#include "player/ray_shoot.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/game_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/runtime.h"
#include "player/damage_package.h"

namespace {
// The trail is drawn to a point far beyond anything in a mission.
constexpr float kTrailLength = 10000.0f;
}  // namespace

void RayShoot::Start() {
    engine::PhysicsWorld& physics = runtime().physics();
    engine::GameObject* owner = Owner.get();
    if (engine::Collider* own = gameObject().FindComponent<engine::Collider>(); own && owner) {
        if (engine::Collider* ownerCollider = owner->FindComponent<engine::Collider>()) {
            physics.IgnoreCollision(*own, *ownerCollider);
        }
        // Searching from the root also covers colliders beside or above the owner in its
        // hierarchy.
        for (engine::Collider* part :
             owner->transform().root().gameObject().FindComponentsInChildren<engine::Collider>(true)) {
            if (part != own) physics.IgnoreCollision(*own, *part);
        }
    }

    engine::Transform& self = transform();
    startPosition = self.position();
    const glm::vec3 forward = self.forward();
    const float range = static_cast<float>(Range);
    const std::optional<engine::RaycastHit> hit = physics.Raycast(startPosition, forward, range);
    // A miss still gets an end point, so the explosion then appears in the air, Range units ahead.
    AimPoint = hit ? hit->point : startPosition + forward * range;
    engine::GameObject* explosion = nullptr;
    if (Explosion) {
        explosion = runtime().scenes().Instantiate(*Explosion, AimPoint,
                                                   engine::EulerToRotation(Explosion->root.rotation));
    }
    if (hit) runtime().SendMessage(*hit->gameObject, "ApplyDamage", DamagePackage{Damage, Owner});
    if (explosion) {
        if (auto* damage = explosion->FindComponent<DamageBase>()) damage->TargetTag = TargetTag;
    }
    if (engine::LineRenderer* trail = Trail.get()) {
        // Points 0 and 1 must exist before they are set, here and later in Update.
        if (trail->positionCount() < 2) trail->SetPositionCount(2);
        trail->SetPosition(0, startPosition);
        trail->SetPosition(1, startPosition + forward * kTrailLength);
    }
    runtime().Destroy(gameObject(), LifeTime);
}

// The visible trail runs from a start that closes half the remaining way to the far end every frame.
void RayShoot::Update() {
    engine::LineRenderer* trail = Trail.get();
    if (!trail) return;
    engine::Transform& self = transform();
    const glm::vec3 farEnd = self.position() + self.forward() * kTrailLength;
    // For a shot that stays put, the near end lies 0, 5000, 7500, then 8750 units out on
    // successive frames; the pace follows the frame rate, not the clock.
    startPosition = glm::mix(startPosition, farEnd, 0.5f);
    trail->SetPosition(0, startPosition);
}

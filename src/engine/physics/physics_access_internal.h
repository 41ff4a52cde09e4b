/*
 * Hands the physics world references to private members of colliders and bodies, so what it writes
 * lands in the component itself.
 */
#pragma once
// The physics world's way into the private state of the physics components.
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct PhysicsAccess {
    // A reference to the pointer, so the world can set it on entry and null it on removal.
    static ColliderSlot*& Slot(Collider& collider) { return collider.slot_; }
    static ColliderSlot* Slot(const Collider& collider) { return collider.slot_; }
    static BodySlot*& Slot(Rigidbody& rigidbody) { return rigidbody.slot_; }
    static BodySlot* Slot(const Rigidbody& rigidbody) { return rigidbody.slot_; }
    static std::vector<Handle>& Ignored(Collider& collider) { return collider.ignored_; }
    static const std::vector<Handle>& Ignored(const Collider& collider) { return collider.ignored_; }
    // Carries the velocity across removal: RemoveBody stores it, AddBody restores it.
    static glm::vec3& CachedVelocity(Rigidbody& rigidbody) { return rigidbody.velocity_; }
    static glm::vec3& CachedAngularVelocity(Rigidbody& rigidbody) { return rigidbody.angularVelocity_; }
};

}  // namespace engine

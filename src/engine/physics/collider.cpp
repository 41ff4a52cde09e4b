/*
 * Ties a collider's stay in the physics world to its enabled state: OnEnable adds it and OnDisable
 * removes it. Setters store their value first and ask the world for a refresh only while slot_ is
 * set, so a change made outside the world costs nothing more.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_access_internal.h"
#include "engine/physics/physics_world_internal.h"
#include "engine/runtime/runtime.h"

namespace engine {

Collider::~Collider() {
    // Leaving always runs through OnDisable first; this only guards against a collider freed while in.
    if (slot_) runtime().physics().impl().RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not cost a refresh.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (slot_) runtime().physics().impl().RefreshCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->owner ? slot_->owner->rigidbody : nullptr;
}

bool Collider::isInWorld() const {
    // A slot alone is not enough: it must also hold a standalone object or a body.
    return slot_ && (slot_->standalone || slot_->body);
}

void Collider::OnEnable() {
    runtime().physics().impl().AddCollider(*this);
}

void Collider::OnDisable() {
    runtime().physics().impl().RemoveCollider(*this, true);
}

void Collider::ShapeChanged() {
    if (slot_) runtime().physics().impl().RefreshCollider(*this);
}

}  // namespace engine

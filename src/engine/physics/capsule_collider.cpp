/*
 * Holds a capsule's radius, height and axis, stores each change before announcing it through
 * ShapeChanged, and describes the result as a ColliderShape.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = std::clamp(direction, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius_;
    shape.height = height_;
    // Clamped again because RegisterPhysicsClasses, a friend, can reach the field without going
    // through SetDirection.
    shape.direction = std::clamp(direction_, 0, 2);
    return shape;
}

}  // namespace engine

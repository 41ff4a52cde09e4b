/*
 * Stores a sphere's radius, reports changes through ShapeChanged and describes the sphere to the
 * physics code.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius_;
    return shape;
}

}  // namespace engine

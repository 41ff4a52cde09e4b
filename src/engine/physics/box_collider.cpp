/*
 * Keeps the edge lengths of a box and copies them into a ColliderShape on request; ShapeChanged
 * runs after the new size is stored, so a rebuild reads the new value.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = size_;
    return shape;
}

}  // namespace engine

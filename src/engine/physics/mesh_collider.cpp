/*
 * Keeps a hull's points and lends them out by pointer, so a shape description must not outlive its
 * collider.
 */
#include "engine/physics/mesh_collider.h"

namespace engine {

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::ConvexMesh;
    shape.points = &points_;
    return shape;
}

}  // namespace engine

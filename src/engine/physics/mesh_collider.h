#pragma once
// The convex hull of a mesh, for the pieces a vehicle falls apart into; a concave mesh collides as its hull.
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
  public:
    /// The points the hull is built from, in the object's local space. When none were set the collider
    /// asks the physics world's mesh source for the object's mesh (see PhysicsWorld::SetMeshSource).
    const std::vector<glm::vec3>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);
    ColliderShape shape() const override;

  private:
    std::vector<glm::vec3> points_;
};

}  // namespace engine

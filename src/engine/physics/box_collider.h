#pragma once
#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

/// A box around the centre, `size` metres along the object's local axes (default 1 × 1 × 1).
class BoxCollider final : public Collider {
  public:
    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& size);
    ColliderShape shape() const override;

  private:
    friend void RegisterPhysicsClasses(Registry& registry);
    glm::vec3 size_{1.0f};
};

}  // namespace engine

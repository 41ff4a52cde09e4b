#pragma once
#include "engine/physics/collider.h"

namespace engine {

/// A sphere around the centre; the radius (default 0.5) grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape shape() const override;

  private:
    friend void RegisterPhysicsClasses(Registry& registry);
    float radius_ = 0.5f;
};

}  // namespace engine

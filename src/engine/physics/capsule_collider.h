#pragma once
#include "engine/physics/collider.h"

namespace engine {

/// A capsule around the centre along a local axis (`direction` 0 X, 1 Y, 2 Z; default Y), `height` metres end
/// to end including both caps (default 2) with caps of `radius` (default 0.5). A height below twice the
/// radius makes a sphere.
class CapsuleCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    /// Values outside 0..2 are clamped.
    void SetDirection(int direction);
    ColliderShape shape() const override;

  private:
    friend void RegisterPhysicsClasses(Registry& registry);
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine

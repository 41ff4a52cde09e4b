#pragma once
// An instant shot: one ray along the shot's nose when it starts, damage to what it meets, an explosion at the
// end point and a trail that shrinks toward its far end.
#include <glm/glm.hpp>

#include "engine/object/ref.h"
#include "player/damage_base.h"

namespace engine {
class LineRenderer;
}

class RayShoot : public DamageBase {
  public:
    /// Length of the ray, units.
    int Range = 10000;
    /// Where the shot ended: the hit point, or Range units ahead on a miss.
    glm::vec3 AimPoint{0.0f};
    /// Spawned at AimPoint, with the template's own rotation.
    const engine::Template* Explosion = nullptr;
    /// Seconds before the shot object is destroyed.
    float LifeTime = 1.0f;
    engine::Ref<engine::LineRenderer> Trail;

    void Start() override;
    void Update() override;

  private:
    glm::vec3 startPosition{0.0f};
};

#pragma once
// A light source. The scene is lit by one directional light (the brightest enabled one, shining along its
// object's forward axis), ambient light and up to eight point lights near the view (flashes, fires); spot
// lights light like point lights.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"

namespace engine {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
  public:
    LightType type = LightType::Point;
    glm::vec4 color{1.0f};
    /// Multiplies color; 0 or less gives no light.
    float intensity = 1.0f;
    /// Point and spot lights reach this far, in units, fading to nothing at the edge.
    float range = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

  private:
    bool registered_ = false;
};

}  // namespace engine

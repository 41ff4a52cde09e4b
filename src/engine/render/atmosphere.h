#pragma once
// The ambient light and fog of a scene as data: while enabled it sets them on the scene's render settings.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/render/render_settings.h"

namespace engine {

class Atmosphere : public Behaviour {
  public:
    glm::vec4 ambientLight{0.42f, 0.44f, 0.48f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.62f, 0.66f, 0.70f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    /// Writes the values into the render settings; OnEnable does it, call again after changing a field.
    void Apply();
    void OnEnable() override { Apply(); }
};

}  // namespace engine

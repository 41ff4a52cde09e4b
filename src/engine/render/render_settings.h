#pragma once
// Scene-wide look: ambient light and fog.
#include <glm/glm.hpp>

namespace engine {

enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    /// Light that reaches every surface from everywhere, straight RGB.
    glm::vec4 ambientLight{0.42f, 0.44f, 0.48f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.62f, 0.66f, 0.70f, 1.0f};
    /// For the exponential modes, per unit of distance.
    float fogDensity = 0.01f;
    /// For the linear mode, in units from the camera.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
};

}  // namespace engine

#pragma once
// Cubic Bézier curves on four control points, the parameter clamped to 0..1.
#include <glm/glm.hpp>

class Bezier {
  public:
    static glm::vec3 GetPoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
    static glm::vec3 GetFirstDerivative(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
};

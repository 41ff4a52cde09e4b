#pragma once
// A smooth random wobble in [-1, 1]: a point that drifts diagonally through Perlin noise at its own speed
// from a random start.
#include <glm/glm.hpp>

namespace engine {
class Random;
}

class Noise {
  public:
    /// Starts at a random point in [0, 1]²; `speed` is noise units per second.
    Noise(engine::Random& random, float speedPerSecond);

    /// Moves on by `deltaSeconds` and returns the value there, in [-1, 1].
    float Next(float deltaSeconds);

    float speed = 0.0f;

  private:
    glm::vec2 seed{0.0f};
};

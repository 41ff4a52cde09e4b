#pragma once
// A steady hand-held wobble: the object drifts around where it started, a big slow sway plus a small quick
// one, in its X and Y only.
#include <optional>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "player/noise.h"

class CameraShake : public engine::Behaviour {
  public:
    /// Reach in units and pace in noise units per second of the big and the small sway.
    float bigRadius = 3.0f;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2.0f;

    void Start() override;
    void Update() override;

  private:
    glm::vec3 initPos{0.0f};
    std::optional<Noise> noiseBigX;
    std::optional<Noise> noiseBigY;
    std::optional<Noise> noiseSmallX;
    std::optional<Noise> noiseSmallY;
};

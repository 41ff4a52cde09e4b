#pragma once
// A coloured light that drifts: one random colour for the light, its glow material and two particle
// systems, and a drift from one random point near its start to the next, never below height 10.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/schedule/routine.h"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine

class RandomValues : public engine::Behaviour {
  public:
    engine::Ref<engine::Light> light;
    engine::Ref<engine::ParticleSystem> particle1;
    engine::Ref<engine::ParticleSystem> particle2;

    void Start() override;
    /// One drift leg of 0.2 to 2 s, then the next.
    engine::Routine RandomPosition();

    glm::vec4 chosenColour() const { return colour; }
    static constexpr float threshold = 10.0f;
    static constexpr float kLowest = 10.0f;

  private:
    void Paint(engine::ParticleSystem* system) const;

    glm::vec3 initialPos{0.0f};
    glm::vec4 colour{1.0f};
};

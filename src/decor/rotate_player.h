#pragma once
// The drone's slow watch turn once the intro flight has handed over: the rig swings about the vertical, ten
// degrees either side of where it started, at one degree a second, and the weapon follows. It also keeps a
// smoothed frame rate on an optional label.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class RotatePlayer : public engine::Behaviour {
  public:
    /// Given the rig's world rotation every frame.
    engine::Ref<engine::Transform> Weapon;
    /// Shows frames per second, smoothed.
    engine::Ref<engine::Text> FPS_text;

    void Start() override;
    void Update() override;

  private:
    glm::vec3 vec{0.0f, 1.0f, 0.0f};
    float value = 0.0f;
    float deltaTime = 0.0f;
};

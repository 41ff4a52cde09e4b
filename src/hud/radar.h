#pragma once
// The radar's sweep line: its rectangle turns clockwise by a fixed step every frame, so the sweep speed
// follows the frame rate.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class RectTransform;
}

class Radar : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::RectTransform> line;
    /// Degrees per frame.
    float rotationSpeed = 2.0f;
};

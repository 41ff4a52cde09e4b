#pragma once
// Slides the main texture of its object's material with game time: water, smoke, scrolling screens.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class MeshRenderer;
}

class MaterialScroling : public engine::Behaviour {
  public:
    float scrollSpeed = 0.5f;
    /// Share of the speed along u and v.
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    /// The object's renderer, found at Start.
    engine::Ref<engine::MeshRenderer> rend;

    void Start() override;
    void Update() override;
};

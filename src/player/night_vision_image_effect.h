#pragma once
// The night-vision look on a camera: a green, amplified picture inside a round lens. Without a shader the
// picture passes unchanged.
#include <memory>

#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

class NightVisionImageEffect : public engine::ImageEffect {
  public:
    engine::Shader shader;
    /// Brightness added before the amplification, 0..1.
    float luminance = 0.16f;
    /// Radius of the lens in screen heights from the centre; the picture fades to black at its rim.
    float lensRadius = 0.622f;

    const engine::Material* EffectMaterial() override;

  private:
    std::unique_ptr<engine::Material> material;
};

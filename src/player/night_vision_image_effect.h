#pragma once
// The night-vision look on a camera: a green, amplified picture inside a round lens. Without a shader the
// picture passes unchanged. While it is on, the marked units glow as warm bodies do in a real tube, so a
// soldier stands out bright against the green field instead of green on green.
#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace engine {
class MeshRenderer;
}

class NightVisionImageEffect : public engine::ImageEffect {
  public:
    engine::Shader shader;
    /// Brightness added before the amplification, 0..1.
    float luminance = 0.16f;
    /// Radius of the lens in screen heights from the centre; the picture fades to black at its rim.
    float lensRadius = 0.622f;
    /// The glow the marked units take while the effect is on; black leaves them as they are.
    glm::vec4 BodyGlow{0.0f, 0.0f, 0.0f, 1.0f};

    void Update() override;
    void OnDisable() override;
    const engine::Material* EffectMaterial() override;

    /// Units that wake while the view is on night vision start glowing within this many seconds.
    static constexpr float kGlowScanSeconds = 0.5f;

  private:
    struct Glowing {
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec4 emission;
    };
    void GlowUnits();

    std::unique_ptr<engine::Material> material;
    std::vector<Glowing> glowing;
    float nextScan = 0.0f;
};

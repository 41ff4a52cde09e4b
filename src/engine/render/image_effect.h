#pragma once
// A full-screen pass over what a camera drew. Put on the camera's object; while enabled, every frame the
// camera's image is drawn through the material the effect hands out, with the image bound as "_MainTex".
// Effects on one camera run in the order of their components.
#include "engine/object/behaviour.h"
#include "engine/render/material.h"

namespace engine {

class ImageEffect : public Behaviour {
  public:
    /// The material to draw the image through this frame, or null to leave the image unchanged. Called once
    /// per rendered frame while the effect is enabled; the material must live until the next call.
    virtual const Material* EffectMaterial() { return nullptr; }
};

/// The look of a drone's camera feed: film grain, scan lines, a slight tint and some loss of colour. Left out
/// at quality levels without cosmetic effects.
class DroneCameraEffect : public ImageEffect {
  public:
    /// Grain strength, 0..1.
    float grain = 0.06f;
    /// How much darker the dark scan lines are, 0..1.
    float scanLines = 0.12f;
    /// Screen pixels from one scan line to the next.
    float scanLineSpacing = 3.0f;
    /// Multiplies the image.
    glm::vec4 tint{0.92f, 1.0f, 0.94f, 1.0f};
    /// Share of colour taken away, 0..1.
    float desaturation = 0.25f;

    const Material* EffectMaterial() override;

  private:
    Material material_{Shader::Find("DroneCamera")};
};

}  // namespace engine

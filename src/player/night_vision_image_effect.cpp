#include "player/night_vision_image_effect.h"

const engine::Material* NightVisionImageEffect::EffectMaterial() {
    if (!shader) return nullptr;
    if (!material) material = std::make_unique<engine::Material>(shader);
    material->SetVector("_Luminance", glm::vec4(luminance));
    material->SetFloat("_LensRadius", lensRadius);
    return material.get();
}

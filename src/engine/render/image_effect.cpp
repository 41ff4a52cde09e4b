#include "engine/render/image_effect.h"

#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

const Material* DroneCameraEffect::EffectMaterial() {
    // A look without game information: the lower quality levels leave it out.
    if (!runtime().renderScene().quality().current().cosmeticEffects) return nullptr;
    material_.SetFloat("_Grain", grain);
    material_.SetFloat("_ScanLines", scanLines);
    material_.SetFloat("_ScanLineSpacing", scanLineSpacing);
    material_.SetColor("_Tint", tint);
    material_.SetFloat("_Desaturation", desaturation);
    return &material_;
}

}  // namespace engine

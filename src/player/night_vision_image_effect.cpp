/*
 * Supplies the night-vision material and, while enabled, overrides the emission of marked units.
 * Update rescans at intervals, GlowUnits saves each renderer's own colour in glowing before
 * replacing it, and OnDisable puts the colours back. That list is both the undo record and the
 * guard against handling a renderer twice.
 */
#include "player/night_vision_image_effect.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "hud/create_my_icons_on_map.h"

namespace {
constexpr const char* kEmission = "_EmissionColor";
}  // namespace

const engine::Material* NightVisionImageEffect::EffectMaterial() {
    if (!shader) return nullptr;
    // Built once, at first use; the values below are written on every call, so they can be changed
    // while the effect runs.
    if (!material) material = std::make_unique<engine::Material>(shader);
    material->SetVector("_Luminance", glm::vec4(luminance));
    material->SetFloat("_LensRadius", lensRadius);
    return material.get();
}

void NightVisionImageEffect::Update() {
    // Unscaled time keeps the scans going when game time is slowed or stopped.
    const float now = runtime().clock().unscaledTime();
    if (now < nextScan) return;
    nextScan = now + kGlowScanSeconds;
    GlowUnits();
}

// The units are what carries a marker: the same set the map and the off-screen arrows show.
void NightVisionImageEffect::GlowUnits() {
    if (BodyGlow.r <= 0.0f && BodyGlow.g <= 0.0f && BodyGlow.b <= 0.0f) return;
    for (CreateMyIconsOnMap* unit : runtime().world().FindObjectsOfType<CreateMyIconsOnMap>()) {
        for (engine::MeshRenderer* renderer :
             unit->gameObject().FindComponentsInChildren<engine::MeshRenderer>()) {
            const bool known = std::any_of(glowing.begin(), glowing.end(),
                                           [&](const Glowing& g) { return g.renderer.get() == renderer; });
            // Without this skip a rescan would save BodyGlow as the renderer's own emission, and
            // OnDisable would leave it glowing.
            if (known) continue;
            engine::Material& look = renderer->OwnMaterial();
            // A look without its own emission has none to give back.
            const glm::vec4 own =
                look.HasProperty(kEmission) ? look.GetColor(kEmission) : glm::vec4(0, 0, 0, 1);
            glowing.push_back({renderer, own});
            look.SetColor(kEmission, BodyGlow);
        }
    }
}

void NightVisionImageEffect::OnDisable() {
    for (const Glowing& g : glowing) {
        if (engine::MeshRenderer* renderer = g.renderer.get())
            renderer->OwnMaterial().SetColor(kEmission, g.emission);
    }
    glowing.clear();
    // Zero lets the first Update after re-enabling scan at once.
    nextScan = 0.0f;
}

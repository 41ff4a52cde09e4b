/*
 * Gives a light, its mesh and its particles one shared random colour, then lets the object drift
 * without end. Start must pick the colour before painting and store the start position before the
 * routine runs, because each leg is drawn around that position.
 */
#include "actors/random_values.h"

#include <algorithm>
#include <cmath>

#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"

namespace {

// Splits the hue circle into six sectors, in each of which one channel is full, one is partial and
// one is lowest. Hue 0.25 with full saturation and value gives h = 1.5, c = 1 and x = 0.5, so
// sector 1 returns (0.5, 1, 0). A hue of 1 wraps round to 0.
glm::vec4 FromHsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    glm::vec3 rgb(0.0f);
    switch (static_cast<int>(h)) {
        case 0:
            rgb = {c, x, 0.0f};
            break;
        case 1:
            rgb = {x, c, 0.0f};
            break;
        case 2:
            rgb = {0.0f, c, x};
            break;
        case 3:
            rgb = {0.0f, x, c};
            break;
        case 4:
            rgb = {x, 0.0f, c};
            break;
        default:
            rgb = {c, 0.0f, x};
            break;
    }
    // Adding value - c to each channel makes the brightest one equal to value.
    return glm::vec4(rgb + glm::vec3(value - c), 1.0f);
}

}  // namespace

void RandomValues::Paint(engine::ParticleSystem* system) const {
    if (!system) return;
    system->startColor = colour;
    system->colorOverLifetime = {{0.0f, glm::vec4(glm::vec3(colour), 1.0f)},
                                 {1.0f, glm::vec4(glm::vec3(colour), 0.0f)}};
    if (system->material) {
        // The system gets a clone so that others using the same material keep their colour.
        system->material = system->material->Clone();
        system->material->SetColor(colour);
    }
}

void RandomValues::Start() {
    engine::Random& random = runtime().random();
    const float hue = random.Range(0.0f, 1.0f);
    const float saturation = random.Range(0.0f, 1.0f);
    // Starting at 0.5 rules out near-black colours.
    const float value = random.Range(0.5f, 1.0f);
    colour = FromHsv(hue, saturation, value);
    if (light) light->color = colour;
    if (auto* renderer = gameObject().FindComponent<engine::MeshRenderer>()) {
        engine::Material& material = renderer->OwnMaterial();
        material.SetColor(colour);
        // The brightest channel equals value, so its emission lies between 20 and 40.
        material.SetColor("_EmissionColor", colour * 40.0f);
    }
    Paint(particle1.get());
    Paint(particle2.get());
    initialPos = transform().position();
    StartRoutine(RandomPosition());
}

engine::Routine RandomValues::RandomPosition() {
    engine::Random& random = runtime().random();
    // One routine runs leg after leg, each as a fresh draw around the start.
    while (true) {
        const float x = random.Range(initialPos.x - threshold, initialPos.x + threshold);
        const float y = std::max(kLowest, random.Range(initialPos.y - threshold, initialPos.y + threshold));
        const float z = random.Range(initialPos.z - threshold, initialPos.z + threshold);
        const glm::vec3 target(x, y, z);
        // The draw is the leg's duration in seconds: 0.2 s gives a rate of 5, 2 s gives 0.5.
        const float rate = 1.0f / random.Range(0.2f, 2.0f);
        const glm::vec3 start = transform().position();
        float i = 0.0f;
        // i starts at 0, so each leg waits for at least one frame and the outer loop cannot spin
        // without yielding.
        while (i < 1.0f) {
            i += runtime().clock().deltaTime() * rate;
            // The last step can carry i past 1; the clamp ends the leg exactly on its target.
            transform().SetPosition(glm::mix(start, target, std::clamp(i, 0.0f, 1.0f)));
            co_await engine::NextFrame();
        }
    }
}

#include "decor/flash_light.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/light.h"
#include "engine/runtime/runtime.h"

void FlashLight::Update() {
    if (engine::Light* light = gameObject().FindComponent<engine::Light>()) {
        // A light has no negative intensity; a flash that outlives its fade stays dark.
        light->intensity = std::max(0.0f, light->intensity - LightMult * runtime().clock().deltaTime());
    }
}

/*
 * Drives the ammunition gauge on demand: FillImage copies the static WeaponLauncher::FillValue
 * into the fill, and the lock calls recolour the frame. There is no per-frame update, so a change
 * of the magazine shows once FillImage is called.
 */
#include "player/fill_reloading.h"

#include <spdlog/spdlog.h>

#include "engine/ui/image.h"
#include "player/weapon_launcher.h"

namespace {
constexpr glm::vec4 kLockedTint{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kUnlockedTint{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void FillReloading::Awake() {
    // A gauge that awakes later takes over this reference.
    instance = this;
}

void FillReloading::FillImage() {
    if (engine::Image* fill = myTexture.get()) fill->fillAmount = WeaponLauncher::FillValue;
}

void FillReloading::FillLock() {
    if (engine::Image* frame = ParentTexture.get()) frame->color = kLockedTint;
    spdlog::debug("Fill Lock");
}

void FillReloading::FillUnlock() {
    if (engine::Image* frame = ParentTexture.get()) frame->color = kUnlockedTint;
    spdlog::debug("Fill Lock");
}

void FillReloading::FillMiniGun() {}

// What the hangar's specs do to the drone's weapons beyond the machine gun's damage, magazine and accuracy:
// the machine gun's fire rate, the launcher's accuracy and reloading, and the drone's own four specs.
#include <cmath>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"
#include "player/weapon_launcher.h"

namespace keys = profile_keys;

namespace {

constexpr int kMiniGunModels = 6;
constexpr int kLauncherModels = 4;
// The machine gun's fire-rate spec shortens the time between shots.
constexpr float kMiniGunFireRateSpec = 0.7f;
// Rockets and missiles scatter this much (hundredths of the aim direction per axis) until the launcher's
// accuracy spec is bought; then they fly true.
constexpr float kLauncherSpread = 3.0f;
constexpr float kLauncherReloadingSpec = 2.0f;
// The drone's specs, in slot order: stabiliser, cooling, ammo bay, autoloader.
constexpr float kDroneStabiliserSpread = 0.5f;
constexpr float kDroneCoolingFireRate = 0.85f;
constexpr float kDroneAmmoBayMagazine = 1.2f;
constexpr float kDroneAutoloaderReload = 1.25f;

bool Bought(const ProfileStore& profile, std::string_view category, int spec, int model, int models) {
    if (model < 0 || model >= models) return false;
    return profile.GetInt(keys::Upgrade(category, spec, model)) == 1;
}

}  // namespace

void WeaponLauncher::ApplyHangarUpgrades() {
    const ProfileStore profile(runtime().store());
    if (isMiniGun) {
        const int model = profile.GetInt(keys::kMiniGunSelected);
        if (Bought(profile, keys::kMiniGunSelected, keys::kUpgradeFireRateOrBlastArea, model,
                   kMiniGunModels)) {
            FireRate *= kMiniGunFireRateSpec;
        }
    } else if (Missile) {
        const int model = profile.GetInt(keys::kMessileSelected);
        const bool accurate =
            Bought(profile, keys::kMessileSelected, keys::kUpgradeAccuracy, model, kLauncherModels);
        Spread = accurate ? 0.0f : kLauncherSpread;
        if (Bought(profile, keys::kMessileSelected, keys::kUpgradeReloadingTime, model, kLauncherModels)) {
            AmmoMult *= kLauncherReloadingSpec;
        }
    }
    const int drone = profile.GetInt(keys::kDroneSelected);
    if (drone < 0) return;
    auto droneSpec = [&](int spec) {
        return profile.GetInt(keys::Upgrade(keys::kDroneSelected, spec, drone)) == 1;
    };
    if (droneSpec(1)) Spread *= kDroneStabiliserSpread;
    if (droneSpec(2)) FireRate *= kDroneCoolingFireRate;
    if (droneSpec(3)) {
        const int magazine =
            static_cast<int>(std::lround(static_cast<float>(AmmoMax) * kDroneAmmoBayMagazine));
        Ammo = static_cast<int>(std::lround(static_cast<float>(Ammo) * kDroneAmmoBayMagazine));
        if (Ammo > magazine) Ammo = magazine;
        AmmoMax = magazine;
    }
    if (droneSpec(4)) AmmoMult *= kDroneAutoloaderReload;
}

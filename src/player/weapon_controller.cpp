#include "player/weapon_controller.h"

#include <spdlog/spdlog.h>

#include "player/weapon_launcher.h"

// Inactive launchers count too: a rack starts with only its current weapon's object active, so that the
// launcher published as the current one really is the current weapon, and the others still need a slot.
void WeaponController::Awake() {
    WeaponLists.clear();
    for (WeaponLauncher* launcher : gameObject().FindComponentsInChildren<WeaponLauncher>(true)) {
        launcher->TargetTag = TargetTag;
        WeaponLists.emplace_back(launcher);
    }
}

void WeaponController::Start() {
    for (size_t slot = 0; slot < WeaponLists.size(); ++slot) {
        WeaponLauncher* launcher = WeaponLists[slot].get();
        if (!launcher) continue;
        launcher->TargetTag = TargetTag;
        launcher->ShowCrosshair = ShowCrosshair;
        launcher->gameObject().SetActive(static_cast<int>(slot) == CurrentWeapon);
    }
}

void WeaponController::SwitchWeapon(int i) {
    CurrentWeapon = i;
    spdlog::debug("switch weapon from here {}", i);
    for (size_t slot = 0; slot < WeaponLists.size(); ++slot) {
        WeaponLauncher* launcher = WeaponLists[slot].get();
        if (!launcher) continue;
        if (static_cast<int>(slot) == i) {
            launcher->gameObject().SetActive(true);
            launcher->FillAmmoImage();
        } else {
            launcher->gameObject().SetActive(false);
        }
    }
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<size_t>(CurrentWeapon)].get();
}

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
    CurrentWeapon = index;
    LaunchWeapon();
}

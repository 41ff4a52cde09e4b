/*
 * Listens to WeaponLauncher's reload events only while enabled, and shares the static progress
 * value per with it: read when a step opens, cleared when the reload closes.
 */
#include "player/reloading_menu.h"

#include "core/menu.h"
#include "engine/ui/image.h"
#include "player/weapon_launcher.h"

void ReloadingMenu::OnEnable() {
    WeaponLauncher::OpenReloading.Add(this, &ReloadingMenu::OpenReloadingMenu);
    WeaponLauncher::CloseReloading.Add(this, &ReloadingMenu::CloseReloadingMenu);
    // A reload that ended while the panel's screen was hidden must not leave it standing.
    const WeaponLauncher* weapon = WeaponLauncher::instance.get();
    // This only ever hides. If a reload is still running, the panel is left as it is and the next
    // step shows it.
    if (!weapon || !(weapon->Reloading && weapon->Lock)) {
        if (Menu* panel = Reloading_Menu.get()) panel->Hide();
    }
}

void ReloadingMenu::OnDisable() {
    WeaponLauncher::OpenReloading.Remove(this, &ReloadingMenu::OpenReloadingMenu);
    WeaponLauncher::CloseReloading.Remove(this, &ReloadingMenu::CloseReloadingMenu);
}

void ReloadingMenu::OpenReloadingMenu() {
    if (engine::Image* bar = Bar.get()) bar->fillAmount = WeaponLauncher::per;
    if (Menu* panel = Reloading_Menu.get()) panel->Show();
}

void ReloadingMenu::CloseReloadingMenu() {
    // Cleared even without a panel, so the next reload's first step does not show the old fill.
    WeaponLauncher::per = 0.0f;
    if (Menu* panel = Reloading_Menu.get()) panel->Hide();
}

/*
 * Maps two keys to a search through the buttons that starts beside the current weapon and ends at
 * the first accepted click.
 */
#include "hud/weapon_button_cycle.h"

#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "player/weapon_controller.h"

void WeaponButtonCycle::Update() {
    const engine::Input& input = runtime().input();
    if (input.GetKeyDown(NextKey)) Step(1);
    if (input.GetKeyDown(PreviousKey)) Step(-1);
}

void WeaponButtonCycle::Step(int direction) {
    const auto racks = runtime().world().FindObjectsOfType<WeaponController>();
    const int count = static_cast<int>(Buttons.size());
    if (racks.empty() || count == 0) return;
    const int current = racks.front()->CurrentWeapon;
    for (int step = 1; step < count; ++step) {
        // Adding count keeps the slot from going negative: with 4 buttons, current 0 and direction
        // -1, the first step gives -1, then 3.
        const int slot = ((current + direction * step) % count + count) % count;
        engine::Button* button = Buttons[static_cast<size_t>(slot)].get();
        if (button && button->SimulateClick()) return;
    }
}

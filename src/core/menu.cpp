/*
 * Switches panels by activating and deactivating their objects, while the caller's reference
 * records which panel is current.
 */
#include "core/menu.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"

void Menu::Show() {
    gameObject().SetActive(true);
}
void Menu::Hide() {
    gameObject().SetActive(false);
}

void Menu::PlayAudio() {
    GameManager* manager = GameManager::instance.get();
    if (manager) manager->PlayOneShotOnPlayer(manager->StarSound);
}

void Menu::ShowInstead(engine::Ref<Menu>& current, Menu* menu) {
    Menu* shown = current.get();
    if (!shown) return;
    // Hiding comes before showing, so passing the current panel itself leaves it visible.
    shown->Hide();
    current = menu;
    if (menu) menu->Show();
}

void Menu::ShowOver(engine::Ref<Menu>& current, Menu* menu) {
    if (!current) return;
    current = menu;
    if (menu) menu->Show();
}

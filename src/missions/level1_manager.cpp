#include "missions/level1_manager.h"

#include "core/game_manager.h"
#include "player/play_mini_gunsound.h"
#include "player/smooth_mouse_look.h"

void Level1Manager::FixedUpdate() {
    Tick();
}

void Level1Manager::OnMissionStart() {
    // The toggle gives the effect the state the flag holds, so one toggle puts the view in the mission's
    // state.
    SmoothMouseLook::NightVision = IsNightVision;
    if (engine::Transform* rig = PlayerToMove.get()) {
        if (auto* look = rig->gameObject().FindComponent<SmoothMouseLook>()) look->NightVIsionEnable();
    }
}

void Level1Manager::OnUnlock() {
    if (PlayMiniGunsound* sound = PlayMGSound.get()) sound->OnClickUp();
}

void Level1Manager::DeclareWin() {
    if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionCompletedSound();
}

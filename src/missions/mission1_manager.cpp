#include "missions/mission1_manager.h"

#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas_group.h"
#include "player/cam_mov_script.h"
#include "player/smooth_mouse_look.h"

namespace {
void HidePanel(const engine::Ref<Menu>& panel) {
    if (Menu* menu = panel.get()) menu->gameObject().SetActive(false);
}
}  // namespace

void Mission1Manager::Start() {
    if (gamplaymanager* menus = gamplaymanager::instance.get()) {
        HidePanel(menus->gamplaymenu);
        HidePanel(menus->InstructionsMenu);
    }
    StartFunc();
    timeSinceLoad = kFlightDelaySeconds;
    // The toggle gives the effect the state the flag holds, so one toggle puts the view in the mission's
    // state.
    SmoothMouseLook::NightVision = IsNightVision;
    if (engine::GameObject* player = Player.get()) {
        if (auto* look = player->FindComponent<SmoothMouseLook>()) look->NightVIsionEnable();
    }
}

void Mission1Manager::StartFunc() {
    for (const auto& object : ObjectsToEnable) {
        if (object) object->SetActive(true);
    }
    for (const auto& object : ObjectsToDisable) {
        if (object) object->SetActive(false);
    }
    if (engine::CanvasGroup* indicators = OffScreenIndicator.get()) indicators->alpha = 0.0f;
}

void Mission1Manager::Update() {
    const engine::Clock& clock = runtime().clock();
    if (Once) {
        if (!PerformLerp) {
            Once = false;
            StartControls();
        } else if (clock.timeSinceLevelLoad() >= timeSinceLoad && clock.timeScale() > 0.0f) {
            Once = false;
            StopControls();
        }
    }
    // Space closes the briefing (or skips the intro flight) the way the continue control does, so play
    // starts; once the drone is handed over it has nothing left to close.
    if (!handedOver && runtime().input().GetKeyDown("Space")) {
        if (gamplaymanager* menus = gamplaymanager::instance.get()) menus->ContinueToMission();
        StartControls();
    }
}

void Mission1Manager::StopControls() {
    engine::GameObject* player = Player.get();
    auto* mover = player ? player->FindComponent<CamMovScript>() : nullptr;
    if (mover) mover->LerpStart = true;
    if (gamplaymanager* menus = gamplaymanager::instance.get()) HidePanel(menus->gamplaymenu);
    if (mover) mover->StartLerpToObject();
}

void Mission1Manager::StartControls() {
    handedOver = true;
    // A hand-over before the intro flight began leaves no flight to start.
    Once = false;
    engine::GameObject* player = Player.get();
    if (auto* mover = player ? player->FindComponent<CamMovScript>() : nullptr)
        mover->LerpBackToOriginalPos();
    if (gamplaymanager* menus = gamplaymanager::instance.get()) HidePanel(menus->InstructionsMenu);
    if (engine::CanvasGroup* indicators = OffScreenIndicator.get()) indicators->alpha = 1.0f;
}

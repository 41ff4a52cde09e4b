/*
 * Awake takes the fire control from its own object; Start hands the cockpit cameras to the scene's
 * switcher in list order, or does nothing without a switcher.
 */
#include "player/player_manager.h"

#include "engine/facilities/camera_view_switcher.h"
#include "engine/runtime/runtime.h"
#include "player/player_controller.h"

void PlayerManager::Awake() {
    PlayControl = gameObject().FindComponent<PlayerController>();
}

void PlayerManager::Start() {
    auto* switcher = runtime().world().FindObjectOfType<engine::CameraViewSwitcher>();
    if (!switcher) return;
    for (const engine::Ref<engine::GameObject>& camera : CockpitCameras) {
        if (engine::GameObject* view = camera.get()) switcher->AddCamera(*view);
    }
}

/*
 * Watches the tank count each frame and, once, swaps the tower for its effect and schedules the
 * clear flag.
 */
#include "missions/level36_manager.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

void Level36Manager::Start() {
    once = true;
}

void Level36Manager::Update() {
    if (!once || GameManager::Tanks_destroyed < kTanks) return;
    if (engine::GameObject* tower = Tower.get()) runtime().Destroy(*tower);
    if (engine::GameObject* effect = TowerEffect.get()) effect->SetActive(true);
    Invoke("LevelClear", kClearDelaySeconds);
    // Without this, each later frame would schedule another clear.
    once = false;
}

void Level36Manager::LevelClear() {
    GameManager::LevelCleared = true;
}

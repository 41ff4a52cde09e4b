#include "missions/level_failed.h"

#include "core/game_manager.h"
#include "engine/runtime/runtime.h"

void LevelFailed::Start() {
    if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionFailedSound();
    // The rocket soldiers are to be stopped here too once their class is in the game.
    runtime().Destroy(gameObject(), kLifetimeSeconds);
}

/*
 * Reports the loss, sets the rocket shooters' stop flag and schedules its own object's removal,
 * all in Start.
 */
#include "missions/level_failed.h"

#include "actors/rpg_shooter.h"
#include "core/game_manager.h"
#include "engine/runtime/runtime.h"

void LevelFailed::Start() {
    if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionFailedSound();
    RPG_Shooter::stop = true;
    runtime().Destroy(gameObject(), kLifetimeSeconds);
}

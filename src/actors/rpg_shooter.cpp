/*
 * Launches rockets from a repeating timer that runs on whatever the mission's state.
 */
#include "actors/rpg_shooter.h"

#include "core/game_manager.h"
#include "engine/runtime/runtime.h"
#include "player/player_instance.h"

void RPG_Shooter::Start() {
    stop = false;
    InvokeRepeating("InstantiateRPG", firstTime_ins, Time_ins);
}

void RPG_Shooter::InstantiateRPG() {
    const PlayerInstance* player = PlayerInstance::instance.get();
    // Conditions are checked at each tick, so a blocked launch is skipped, not made up later.
    const bool running = GameManager::StartMission && player && player->DoEnemyStartShoot &&
                         !GameManager::LevelCleared && !GameManager::GameOver && !stop;
    if (running && RPG) runtime().scenes().Instantiate(*RPG, transform().position(), glm::quat(1, 0, 0, 0));
}

/*
 * Polls two shared kill counts each frame and declares the win when both match.
 */
#include "missions/level3_manager.h"

#include "core/game_manager.h"

void Level3Manager::Update() {
    if (!armed() || GameManager::Tanks_destroyed != kTanks || GameManager::HumanRpg_killed != kRocketSoldiers)
        return;
    Declare({Step::WinSound}, {Outcome::Won, Via::Delay, "LevelComplete"});
}

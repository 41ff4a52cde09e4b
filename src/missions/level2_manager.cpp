/*
 * Polls the shared tank kill count each frame and declares a delayed win.
 */
#include "missions/level2_manager.h"

#include "core/game_manager.h"

void Level2Manager::Update() {
    if (!armed() || GameManager::Tanks_destroyed != kTanks) return;
    Declare({Step::HideBriefing, Step::WinSound}, {Outcome::Won, Via::Delay, "LevelComplete"});
}

/*
 * Compares static kill and loss counts on each update while armed; passing a threshold counts the
 * same as reaching it.
 */
#include "missions/level12_manager.h"

#include "core/game_manager.h"

void Level12Manager::Update() {
    if (!armed()) return;
    if (GameManager::friendKilled >= kFriendlyLosses) {
        DeclareAfterStandDown(Outcome::Lost, "GameOver");
    } else if (GameManager::Human_killed >= kSoldiers && GameManager::Tanks_destroyed >= kTanks) {
        DeclareAfterStandDown(Outcome::Won, "MissionComplete");
    }
}

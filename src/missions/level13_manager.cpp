#include "missions/level13_manager.h"

#include "core/game_manager.h"

void Level13Manager::Start() {
    RuleScript::Start();
    InvokeRepeating("CheckValues", kFirstCheckSeconds, kCheckPeriodSeconds);
}

void Level13Manager::CheckValues() {
    // A repeated call outlives the switch-off of a time limit; the script that was switched off checks no
    // more.
    if (!armed() || !enabled()) return;
    if (FriendLimitReached(FriendsNum)) {
        DeclareAfterStandDown(Outcome::Lost, "GameOver");
    } else if (KillsReached()) {
        DeclareAfterStandDown(Outcome::Won, "MissionComplete");
    }
}

bool Level13Manager::KillsReached() const {
    return GameManager::Human_killed >= HumanNum && GameManager::HumanRpg_killed >= HumanRPGNum &&
           GameManager::Tanks_destroyed >= TankNum && GameManager::Heli_destroyed >= HeliNum &&
           GameManager::Jets_destroyed >= JetNum;
}

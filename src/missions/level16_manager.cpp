/*
 * Judges the mission on a timer instead of each frame: Start runs the base's part, then schedules
 * CheckValues by name.
 */
#include "missions/level16_manager.h"

void Level16Manager::Start() {
    RuleScript::Start();
    InvokeRepeating("CheckValues", kFirstCheckSeconds, kCheckPeriodSeconds);
}

void Level16Manager::CheckValues() {
    if (!armed()) return;
    if (FriendLimitReached(FriendsNum)) {
        DeclareAfterStandDown(Outcome::Lost, "GameOver");
    } else if (IsDestroyed(WeaponStore)) {
        DeclareAfterStandDown(Outcome::Won, "MissionComplete");
    }
}

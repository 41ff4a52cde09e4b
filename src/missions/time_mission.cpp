#include "missions/time_mission.h"

#include "core/game_manager.h"
#include "engine/runtime/runtime.h"

void TimeMission::Update() {
    if (!TimeMissionBool) return;
    timer += runtime().clock().deltaTime();
    if (timer <= MissionTimeInSec) return;
    // A Level13Manager on this object is to be switched off here once that rule script is in the game.
    // Lost at once: the limit has no sound of its own and skips the manager's three-second report.
    GameManager::GameOver = true;
    TimeMissionBool = false;
}

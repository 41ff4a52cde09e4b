#include "missions/time_mission.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "missions/level13_manager.h"

void TimeMission::Update() {
    if (!TimeMissionBool) return;
    timer += runtime().clock().deltaTime();
    if (timer <= MissionTimeInSec) return;
    // The kill rules must not win a mission whose time is up.
    if (auto* rules = gameObject().FindComponent<Level13Manager>()) rules->SetEnabled(false);
    // Lost at once: the limit has no sound of its own and skips the manager's three-second report.
    GameManager::GameOver = true;
    TimeMissionBool = false;
}

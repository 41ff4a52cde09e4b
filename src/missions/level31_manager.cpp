#include "missions/level31_manager.h"

#include <string>

#include "actors/check_effected_crowd.h"
#include "actors/enemy_ai.h"
#include "core/game_manager.h"
#include "core/menu.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

void Level31Manager::Start() {
    CheckEffectedCrowd::OneBomber_is_Dead_Event.Add(this, &Level31Manager::StartTimer);
}

void Level31Manager::OnDisable() {
    CheckEffectedCrowd::OneBomber_is_Dead_Event.Remove(this, &Level31Manager::StartTimer);
}

void Level31Manager::StartTimer() {
    StartRoutine("TimerCorutine");
}

engine::Routine Level31Manager::TimerCorutine() {
    while (Count > 0 && !OutcomeOnItsWay()) {
        if (Count == 1) {
            GameManager::GameOver = true;
            EnemyAI::StopAll = true;
        }
        --Count;
        if (engine::Text* label = Timer_Text.get()) label->text = std::to_string(Count);
        if (Menu* panel = StartTimerMenu.get()) panel->gameObject().SetActive(true);
        co_await engine::Wait(1.0f);
    }
    // Stopped short of 0 by the outcome: the alert is over and leaves the screen.
    if (Count > 0) {
        if (Menu* panel = StartTimerMenu.get()) panel->gameObject().SetActive(false);
    }
}

// The last bomber defused, or a civilian caught in a blast, has been reported to the mission manager, or the
// mission is over already.
bool Level31Manager::OutcomeOnItsWay() {
    if (GameManager::GameOver || GameManager::LevelCleared) return true;
    const GameManager* manager = GameManager::instance.get();
    return manager && manager->HasReport();
}

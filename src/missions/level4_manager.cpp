#include "missions/level4_manager.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "player/player_controller.h"

void Level4Manager::Update() {
    RevealFireControl();
    if (!armed() || GameManager::Tanks_destroyed < kTanks || GameManager::Human_killed < kSoldiers) return;
    Declare({Step::HideBriefing, Step::WinSound}, {Outcome::Won, Via::Delay, "LevelComplete"});
}

// Only a frame that sees exactly three locks reveals it: a count that leaps past three leaves it hidden.
void Level4Manager::RevealFireControl() {
    const PlayerController* drone = P_Controler.get();
    if (!once2 || !drone || drone->LockTarget_count != kRevealAtLocks) return;
    if (engine::GameObject* fire = ShootBtn.get()) fire->SetActive(true);
    once2 = false;
}

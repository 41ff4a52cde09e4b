/*
 * Polls the boat's distance and the static kill counts while armed, and hands Declare the steps to
 * carry out along with the outcome. The loss is declared at once, the win through a delayed call
 * by name.
 */
#include "missions/level17_manager.h"

#include <glm/glm.hpp>

#include "actors/enemy_ai.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"

void Level17Manager::Update() {
    if (!armed()) return;
    if (BoatLanded()) {
        Declare({Step::StopEnemies, Step::NoGlassCracks, Step::StopOwnSound, Step::StopRocketFire,
                 Step::LossSound},
                {Outcome::Lost, Via::AtOnce});
    } else if (GameManager::Human_killed == kSoldiers && GameManager::HumanRpg_killed == kRocketSoldiers &&
               GameManager::Heli_destroyed == kHelicopters) {
        Declare({Step::StopOwnSound, Step::StopRocketFire, Step::StopEnemies, Step::HideBriefing,
                 Step::WinSound, Step::NoGlassCracks},
                {Outcome::Won, Via::Delay, "LevelComplete"});
    }
}

void Level17Manager::GameOver() {
    RuleScript::GameOver();
    EnemyAI::StopAll = true;
}

bool Level17Manager::BoatLanded() const {
    const engine::GameObject* boat = Boat.get();
    // A missing boat counts as not landed. Height is part of the distance: a boat 8 units off and
    // 6 below is exactly 10 away and has not landed yet.
    return boat && glm::distance(boat->transform().position(), transform().position()) < kLandingDistance;
}

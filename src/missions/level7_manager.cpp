/*
 * Polls a shared flag for the loss and lets the trigger volume report the win; both go through the
 * manager, so no method name is passed.
 */
#include "missions/level7_manager.h"

#include <string>

#include "actors/freind_tank_ai.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void Level7Manager::Update() {
    if (!armed() || !FreindTankAI::StaticDestroyed) return;
    Declare({Step::StopRocketFire, Step::StopEnemies, Step::HideBriefing, Step::NoGlassCracks},
            {Outcome::Lost, Via::Manager});
}

void Level7Manager::OnTriggerEnter(engine::Collider& other) {
    // A substring match, so a longer name that contains it also counts.
    if (!armed() || other.gameObject().name().find(names::kFriendTank) == std::string::npos) return;
    Declare({Step::StopEnemies, Step::MuteOwnSound}, {Outcome::Won, Via::Manager});
}

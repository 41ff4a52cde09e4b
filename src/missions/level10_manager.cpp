/*
 * Polls a static flag for the loss and takes the win from a trigger arrival; both paths ask
 * armed() before declaring.
 */
#include "missions/level10_manager.h"

#include "actors/freind_tank_ai.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void Level10Manager::Update() {
    if (!armed() || !FreindTankAI::StaticDestroyed) return;
    Declare(
        {Step::StopRocketFire, Step::StopEnemies, Step::HideBriefing, Step::LossSound, Step::NoGlassCracks},
        {Outcome::Lost, Via::Delay, "GameOver"});
}

void Level10Manager::OnTriggerEnter(engine::Collider& other) {
    // The name is compared, not a tag, so another friendly tank entering under a different name
    // does not win.
    if (!armed() || other.gameObject().name() != names::kFriendTank) return;
    Declare({Step::NoGlassCracks, Step::StopRocketFire, Step::StopEnemies, Step::WinSound},
            {Outcome::Won, Via::AtOnce});
}

/*
 * Polls the tower each frame for the win, while the trigger volume gives the loss; both check
 * armed() before declaring.
 */
#include "missions/level9_manager.h"

#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void Level9Manager::Update() {
    if (!armed() || !IsDestroyed(Tower)) return;
    Declare({Step::StopOwnSound, Step::StopRocketFire, Step::StopEnemies, Step::HideBriefing,
             Step::NoGlassCracks, Step::WinSound},
            {Outcome::Won, Via::Delay, "LevelComplete"});
}

void Level9Manager::OnTriggerEnter(engine::Collider& other) {
    // The whole name must match, so a copy with a suffix in its name does not count.
    if (!armed() || other.gameObject().name() != names::kEnemyTank2Captain) return;
    Declare(
        {Step::NoGlassCracks, Step::StopOwnSound, Step::StopRocketFire, Step::StopEnemies, Step::LossSound},
        {Outcome::Lost, Via::AtOnce});
}

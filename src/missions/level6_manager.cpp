/*
 * Polls the captain each frame for the win and watches the trigger volume for the loss.
 */
#include "missions/level6_manager.h"

#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void Level6Manager::Update() {
    if (!armed() || !IsDestroyed(EnemyCaptain)) return;
    Declare({Step::StopEnemies, Step::HideBriefing, Step::WinSound, Step::NoGlassCracks},
            {Outcome::Won, Via::Delay, "LevelComplete"});
}

void Level6Manager::OnTriggerEnter(engine::Collider& other) {
    if (!armed() || !other.gameObject().CompareTag(tags::kTank)) return;
    // Via::AtOnce takes no method name here, unlike the delayed win, which names "LevelComplete".
    Declare({Step::NoGlassCracks, Step::StopEnemies, Step::LossSound}, {Outcome::Lost, Via::AtOnce});
}

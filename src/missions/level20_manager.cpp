/*
 * Checks for the win on a timer scheduled by name, while the loss comes from the trigger volume;
 * both need armed().
 */
#include "missions/level20_manager.h"

#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void Level20Manager::Start() {
    RuleScript::Start();
    InvokeRepeating("CheckValues", kFirstCheckSeconds, kCheckPeriodSeconds);
}

void Level20Manager::CheckValues() {
    // The count read is Tanks_destroyed, and going past JeepNum wins too.
    if (!armed() || GameManager::Tanks_destroyed < JeepNum) return;
    DeclareAfterStandDown(Outcome::Won, "MissionComplete");
}

void Level20Manager::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& vehicle = other.gameObject();
    // Either tag is enough, and arrivals with neither leave the mission running.
    if (!armed() || !(vehicle.CompareTag(tags::kTank) || vehicle.CompareTag(tags::kSheild))) return;
    Declare({Step::NoGlassCracks, Step::StopRocketFire, Step::StopEnemies, Step::LossSound},
            {Outcome::Lost, Via::AtOnce});
}

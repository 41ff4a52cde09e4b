/*
 * Start schedules two calls by name, a repeated kill check for the win and a single Lookat that
 * frees the helicopters to turn. The loss comes from the trigger volume instead, and both verdicts
 * need armed().
 */
#include "missions/level19_manager.h"

#include "actors/enemy_ai.h"
#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void Level19Manager::Start() {
    RuleScript::Start();
    InvokeRepeating("CheckValues", kFirstCheckSeconds, kCheckPeriodSeconds);
    Invoke("Lookat", kLookatSeconds);
}

void Level19Manager::CheckValues() {
    // Going past HeliNum also wins, and with HeliNum at 0 the first check made while armed does.
    if (!armed() || GameManager::Heli_destroyed < HeliNum) return;
    DeclareAfterStandDown(Outcome::Won, "MissionComplete");
}

// A helicopter shot down before the turn leaves an empty place in the list; the others still turn.
void Level19Manager::Lookat() {
    for (const engine::Ref<EnemyAI>& heli : Helies) {
        if (EnemyAI* unit = heli.get()) unit->DoNotLookat = false;
    }
}

void Level19Manager::OnTriggerEnter(engine::Collider& other) {
    if (!armed() || !other.gameObject().CompareTag(tags::kHeli)) return;
    Declare({Step::NoGlassCracks, Step::StopRocketFire, Step::StopEnemies, Step::LossSound},
            {Outcome::Lost, Via::AtOnce});
}

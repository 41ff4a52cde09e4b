/*
 * Polls the friendly losses on a timer and switches the view from the intro camera to the drone,
 * while the trigger volume decides the win. Both endings test armed() before they declare
 * anything.
 */
#include "missions/level22_manager.h"

#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void Level22Manager::Start() {
    RuleScript::Start();
    // Both methods are looked up by these strings, so they must match the names registered in
    // mission_classes.cpp.
    InvokeRepeating("CheckValues", kFirstCheckSeconds, kCheckPeriodSeconds);
    Invoke("ActivatePlayer", kHandOverSeconds);
}

void Level22Manager::CheckValues() {
    if (!armed() || GameManager::friendKilled < FriendNum) return;
    DeclareAfterStandDown(Outcome::Lost, "GameOver");
}

void Level22Manager::ActivatePlayer() {
    if (engine::GameObject* drone = Player.get()) drone->SetActive(true);
    if (engine::GameObject* intro = cam.get()) intro->SetActive(false);
}

void Level22Manager::OnTriggerEnter(engine::Collider& other) {
    if (!armed() || !other.gameObject().CompareTag(tags::kFriend)) return;
    Declare({Step::NoGlassCracks, Step::StopRocketFire, Step::StopEnemies, Step::WinSound},
            {Outcome::Won, Via::Delay, "MissionComplete"});
}

/*
 * Trigger callbacks record whether a matching body is inside, and LateUpdate reports the failure
 * once both flags are set.
 */
#include "actors/both_collider_checking.h"

#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void bothColliderChecking::Start() {
    JeepBool = HumanBool = once = false;
}

void bothColliderChecking::Mark(engine::Collider& other, bool inside) {
    if (other.gameObject().CompareTag(tags::kTank)) JeepBool = inside;
    if (other.gameObject().CompareTag(tags::kFriend)) HumanBool = inside;
}

void bothColliderChecking::OnTriggerEnter(engine::Collider& other) {
    Mark(other, true);
}

void bothColliderChecking::OnTriggerExit(engine::Collider& other) {
    Mark(other, false);
}

void bothColliderChecking::LateUpdate() {
    if (once || !JeepBool || !HumanBool) return;
    // Latches before looking for the manager, so signalled() turns true and the check ends even
    // when no manager exists to play the sound.
    once = true;
    if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionFailedSound();
}

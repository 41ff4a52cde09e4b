/*
 * Turns tagged arrivals and static kill counts into reports to the mission manager. OnTriggerEnter
 * judges an arrival at once, except that a two-part goal only records it there and leaves the
 * verdict to Update. Update clears the flag of a criterion it has reported, because the counts
 * stay reached and would otherwise report again on the next frame.
 */
#include "missions/complete_fail_trigger.h"

#include <glm/glm.hpp>

#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Without a mission manager the report is dropped.
void ReportCompleted() {
    if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionCompletedSound();
}

void ReportFailed() {
    if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionFailedSound();
}

}  // namespace

// With equal tags and both flags one arrival reports both; completion goes first so the manager keeps it.
void CompleteFailTrigger::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& arrival = other.gameObject();
    if (LevelComplete && arrival.CompareTag(CompleteTag)) {
        if (AdditionalCompletionGoal) {
            FirstConditionMet = true;
        } else {
            ReportCompleted();
        }
    }
    if (LevelFail && arrival.CompareTag(FailTag)) ReportFailed();
    // The zone lights up whether or not it fails the mission.
    if (CompareTag(tags::kSelector) && arrival.CompareTag(FailTag)) {
        if (auto* zone = gameObject().FindComponent<engine::MeshRenderer>()) {
            zone->OwnMaterial().SetColor(kTintProperty, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}

void CompleteFailTrigger::Update() {
    // Arrival and kills may come in either order: with AdditionalKills at 5, an arrival at 3 kills
    // is remembered and the fifth kill completes the goal.
    if (AdditionalCompletionGoal && FirstConditionMet && GameManager::Total_Kills >= AdditionalKills) {
        ReportCompleted();
        AdditionalCompletionGoal = false;
    }
    if (AdditionalLevelFailCriteria && GameManager::friendKilled >= AdditionalFriendsKilled) {
        ReportFailed();
        AdditionalLevelFailCriteria = false;
    }
}

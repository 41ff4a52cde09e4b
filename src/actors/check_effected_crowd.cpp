/*
 * Keeps a list of the crowd members touching the zone and settles the mission when asked.
 * Collision and trigger callbacks share Entered and Left, which swap the civilian's material and
 * update Crowd_Array together with its Registered flag. CheckCount then reads that list, and the
 * BomberCount it lowers lives on the mission manager.
 */
#include "actors/check_effected_crowd.h"

#include <algorithm>

#include "actors/crowd_ai.h"
#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/runtime/runtime.h"

void CheckEffectedCrowd::Start() {
    if (!GM_Manager) {
        if (engine::GameObject* holder = runtime().FindObject(names::kGameManager)) {
            GM_Manager = holder->FindComponent<GameManager>();
        }
    }
    CrowdEffectedCount = 0;
}

void CheckEffectedCrowd::Entered(engine::GameObject& other) {
    if (!other.CompareTag(tags::kCrowd)) return;
    CrowdAI* civilian = other.FindComponent<CrowdAI>();
    if (!civilian) return;
    civilian->YellowMaterial();
    // The flag keeps a civilian reported by both a collision and a trigger from being listed
    // twice.
    if (!civilian->Registered) {
        Crowd_Array.emplace_back(&other);
        civilian->Registered = true;
    }
}

void CheckEffectedCrowd::Left(engine::GameObject& other) {
    if (!other.CompareTag(tags::kCrowd)) return;
    CrowdAI* civilian = other.FindComponent<CrowdAI>();
    if (!civilian) return;
    civilian->OrignalMeterial();
    if (civilian->Registered) {
        const engine::Ref<engine::GameObject> member(&other);
        if (auto found = std::find(Crowd_Array.begin(), Crowd_Array.end(), member);
            found != Crowd_Array.end()) {
            Crowd_Array.erase(found);
        }
        civilian->Registered = false;
    }
}

void CheckEffectedCrowd::OnCollisionEnter(const engine::Collision& collision) {
    Entered(collision.gameObject);
}

void CheckEffectedCrowd::OnCollisionExit(const engine::Collision& collision) {
    Left(collision.gameObject);
}

void CheckEffectedCrowd::OnTriggerEnter(engine::Collider& other) {
    Entered(other.gameObject());
}

void CheckEffectedCrowd::OnTriggerExit(engine::Collider& other) {
    Left(other.gameObject());
}

void CheckEffectedCrowd::CheckCount() {
    GameManager* manager = GM_Manager.get();
    if (!Crowd_Array.empty()) {
        if (manager) manager->PlayMissionFailedSound();
        // Walks a copy, so the loop stays valid if destroying a civilian changes Crowd_Array.
        for (const auto& member : std::vector<engine::Ref<engine::GameObject>>(Crowd_Array)) {
            if (!member) continue;
            if (auto* civilian = member->FindComponent<CrowdAI>()) civilian->DestroyCrowdObject();
        }
        return;
    }
    if (!manager) return;
    // Starting from 3 with empty zones, two kills raise the event and leave 2, then 1; the third
    // finds 1 and wins.
    if (manager->BomberCount < 2) {
        manager->PlayMissionCompletedSound();
        return;
    }
    OneBomber_is_Dead_Event.Raise();
    --manager->BomberCount;
}

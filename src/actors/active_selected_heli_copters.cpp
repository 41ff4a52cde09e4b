#include "actors/active_selected_heli_copters.h"

#include <algorithm>

#include "actors/helicoptor_ai.h"
#include "engine/runtime/runtime.h"

void ActiveSelectedHeliCopters::Awake() {
    instance = this;
}

void ActiveSelectedHeliCopters::ActiveHeliNumber() {
    ++counter;
    if (counter < static_cast<int>(Heli.size()) && Heli[counter]) Heli[counter]->SetActive(true);
}

void ActiveSelectedHeliCopters::RemoveTargetFromList(engine::GameObject* obj) {
    const engine::Ref<engine::GameObject> unit(obj);
    auto found = std::find(MultipleTargetsFOrDrone.begin(), MultipleTargetsFOrDrone.end(), unit);
    if (found != MultipleTargetsFOrDrone.end()) MultipleTargetsFOrDrone.erase(found);
    Invoke("ChangeTarget", 1.0f);
}

engine::GameObject* ActiveSelectedHeliCopters::DrawTarget() {
    // A unit killed by an aircraft missile stays listed; drawing it would leave the helicopter with no
    // target, hovering for good, so only live units are drawn.
    std::vector<engine::GameObject*> live;
    for (const auto& unit : MultipleTargetsFOrDrone) {
        if (unit) live.push_back(unit.get());
    }
    if (live.empty()) return nullptr;
    return live[runtime().random().Range(0, static_cast<int>(live.size()))];
}

void ActiveSelectedHeliCopters::ChangeTarget() {
    if (counter >= static_cast<int>(Heli.size()) || !Heli[counter]) return;
    HelicoptorAI* heli = Heli[counter]->FindComponent<HelicoptorAI>();
    if (heli && heli->MultipleTargets) heli->Target_Object = DrawTarget();
}

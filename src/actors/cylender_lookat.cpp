/*
 * Stretches the beam from anchor to target while both exist, and once the anchor is gone switches
 * the tank's collider back on before removing target and beam.
 */
#include "actors/cylender_lookat.h"

#include <spdlog/spdlog.h>

#include "engine/base/game_math.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/runtime.h"

void CylenderLookat::SetTankCollider(bool enabled) {
    if (!Tank) return;
    if (auto* box = Tank->FindComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

void CylenderLookat::Start() {
    SetTankCollider(false);
}

void CylenderLookat::Update() {
    if (!parentPos) {
        spdlog::debug("null");
        SetTankCollider(true);
        if (Target) runtime().Destroy(*Target);
        runtime().Destroy(gameObject());
        return;
    }
    if (!Target) return;
    const glm::vec3 from = parentPos->transform().position();
    const glm::vec3 to = Target->transform().position();
    transform().SetPosition(from);
    dist = glm::distance(from, to);
    transform().SetLocalScale(glm::vec3(kThickness, kThickness, dist));
    // With both ends at one spot there is no direction to look along, so the last rotation stays.
    if (dist > 0.0f) transform().SetRotation(engine::LookRotation(to - from));
}

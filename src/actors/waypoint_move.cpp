/*
 * Drives a vehicle from waypoint to waypoint until a blast breaks it. While enabled it listens to
 * the shared damage event, whose handler sets the flags that make Update return early. Destroyed
 * belongs to one vehicle, while stop is shared by all of them.
 */
#include "actors/waypoint_move.h"

#include <glm/glm.hpp>

#include "actors/break_apart.h"
#include "actors/route_start.h"
#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/base/game_math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "player/damage.h"

void WaypointMove::OnEnable() {
    Damage::DamageHandler.Add(this, &WaypointMove::DamageHandler);
}

// Must mirror OnEnable, or the event would keep a handler for a disabled vehicle.
void WaypointMove::OnDisable() {
    Damage::DamageHandler.Remove(this, &WaypointMove::DamageHandler);
}

void WaypointMove::Start() {
    StaticDestroyed = false;
    // Static flags keep their value between missions, so an earlier halt has to be cleared here.
    stop = false;
    Destroyed = false;
    if (engine::Transform* start = RouteStart({}, patrol, Currentpoint))
        transform().SetPosition(start->position());
}

void WaypointMove::Update() {
    if (Destroyed || stop || patrol.empty()) return;
    const int count = static_cast<int>(patrol.size());
    if (Currentpoint < 0 || Currentpoint >= count) Currentpoint = 0;
    engine::GameObject* point = patrol[Currentpoint].get();
    // A looping route turns back to the first waypoint once it has reached the last one.
    if (point && glm::distance(transform().position(), point->transform().position()) < 0.00001f) {
        // With three waypoints the index runs 0, 1, 2 and then returns to 0 if Loop is set;
        // otherwise it stays at 2.
        if (Currentpoint < count - 1) {
            ++Currentpoint;
        } else if (Loop) {
            Currentpoint = 0;
        }
    }
    // Read again because the index may just have changed; an empty entry leaves the vehicle
    // standing.
    point = patrol[Currentpoint].get();
    if (!point) return;
    const glm::vec3 goal = point->transform().position();
    transform().SetPosition(
        engine::MoveTowards(transform().position(), goal, moveSpeed * runtime().clock().deltaTime()));
    const glm::vec3 offset = goal - transform().position();
    if (glm::dot(offset, offset) > 0.0f) transform().SetRotation(engine::LookRotation(offset));
}

void WaypointMove::DamageHandler(engine::GameObject* BombObj, std::string _tag) {
    if (!BombObj || Destroyed) return;
    if (_tag != tags::kRocket && _tag != tags::kMessile) return;
    // A blast at exactly 20 units does nothing.
    if (!(glm::distance(BombObj->transform().position(), transform().position()) < kBlastReach)) return;
    // Without a GameManager the vehicle stays in one piece but is still marked destroyed and
    // halted.
    if (GameManager* manager = GameManager::instance.get()) ChangeMaterial(manager->DestroyedMaterial);
    stop = true;
    Destroyed = true;
}

void WaypointMove::ChangeMaterial(std::shared_ptr<engine::Material> newMat) {
    BreakApart(gameObject(), [&](engine::MeshRenderer& part) {
        // Without a new material the pieces keep their own.
        if (newMat) part.material = newMat;
    });
}

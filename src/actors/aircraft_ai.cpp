/*
 * Flies the jet by timer: a leg's travel time is worked out when it begins, and Next_point then
 * schedules itself again. Start picks a random waypoint, and LateUpdate fires and moves. Without a
 * target the jet stays put while the leg timer keeps running.
 */
#include "actors/aircraft_ai.h"

#include "core/game_manager.h"
#include "engine/physics/collision.h"
#include "engine/runtime/runtime.h"

void aircraft_AI::TimeCurrentLeg(float early) {
    engine::GameObject* waypoint = Current_target.get();
    const float distance =
        waypoint ? glm::distance(transform().position(), waypoint->transform().position()) : 0.0f;
    temp_time = speed > 0.0f ? distance / speed : 0.0f;
    // A leg of 200 units at 50 units/s takes 4 s; Next_point passes 0.1, so its following switch
    // comes after 3.9 s.
    Invoke("Next_point", temp_time - early);
}

void aircraft_AI::Start() {
    const int count = WaypointCount();
    if (count > 0) {
        Current_index = runtime().random().Range(0, count);
        Current_target = Waypoint(Current_index);
        TimeCurrentLeg(0.0f);
    }
    StartAircraft();
}

void aircraft_AI::Next_point() {
    const int count = WaypointCount();
    if (count == 0) return;
    Current_index = Current_index + 1 < count ? Current_index + 1 : 0;
    Current_target = Waypoint(Current_index);
    TimeCurrentLeg(kTurnEarly);
}

void aircraft_AI::LateUpdate() {
    ShowHealth();
    if (!Target_Object) return;
    const float distance = TargetInView();
    if (distance >= 0.0f && distance < kAttackRange && GameManager::StartMission) fire_messile_from_plane();
    FlyTowardWaypoint();
}

void aircraft_AI::OnCollisionEnter(const engine::Collision& collision) {
    TakeHit(collision.gameObject);
}

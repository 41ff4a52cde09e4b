#pragma once
// An enemy jet: it circles its route at constant speed, switching waypoints by a timer, and fires a pair of
// missiles at its target whenever the target lies ahead and close enough. It never stops to fire.
#include "actors/attack_aircraft.h"

class aircraft_AI : public AttackAircraft {
  public:
    /// Kept for data that sets it; nothing reads it.
    std::vector<engine::Ref<engine::GameObject>> Target_non_player_objects;

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Turns toward the next waypoint and times the switch after it ("Next_point", called by name).
    void Next_point();
    /// Kept for scenes that bind them; they do nothing.
    void Find_player() {}
    void Assign_Target() {}

    float flightTime() const { return temp_time; }
    /// The switch comes this long before the jet would reach the waypoint, seconds.
    static constexpr float kTurnEarly = 0.1f;

  private:
    void TimeCurrentLeg(float early);

    float temp_time = 0.0f;
};

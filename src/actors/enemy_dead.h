#pragma once
// The death answer of a ground unit's wreck: it accepts the "OnDead" message and does nothing with it, so
// the message reaches a listener on every unit kind.
#include "actors/flight_on_dead.h"

class EnemyDead : public FlightOnDead {
  public:
    /// Kept for scene data; nothing pays it.
    int ScoreAdd = 250;

    /// Answers the "OnDead" message; `killer` is the object that made the kill.
    void OnDead(engine::GameObject* killer) override;
};

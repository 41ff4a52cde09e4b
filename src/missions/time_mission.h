#pragma once
// A time limit: the mission is lost the first frame its game-time count passes the limit. It counts from the
// scene's first frame, independent of the mission clock, and fires at most once.
#include "engine/object/behaviour.h"

class TimeMission : public engine::Behaviour {
  public:
    /// The limit is armed; cleared when it fires.
    bool TimeMissionBool = false;
    /// The limit, game seconds; reaching it exactly is still in time.
    float MissionTimeInSec = 0.0f;

    void Update() override;

    /// Game seconds counted while armed.
    float elapsedSeconds() const { return timer; }

  private:
    float timer = 0.0f;
};

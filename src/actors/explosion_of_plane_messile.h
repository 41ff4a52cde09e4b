#pragma once
// Removes an effect object (an explosion, a burning wreck) a fixed time after it appears, so that effects
// spawned by kills do not pile up over a mission.
#include "engine/object/behaviour.h"

class explosion_of_plane_Messile : public engine::Behaviour {
  public:
    /// Seconds of game time from the effect's first frame to its removal.
    int time_destroy = 0;

    void Start() override;
};

#pragma once
// Switches its object off a while after each time it is switched on: flashes, hit marks, passing messages.
#include "engine/object/behaviour.h"

class DeactivateTime : public engine::Behaviour {
  public:
    /// Seconds of game time the object stays on.
    float Time_Active = 2.0f;

    void OnEnable() override;
    void Deactivat_Me();
};

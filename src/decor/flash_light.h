#pragma once
// A muzzle or blast flash: its light dims at a steady rate until it is gone.
#include "engine/object/behaviour.h"

class FlashLight : public engine::Behaviour {
  public:
    /// Intensity lost per second of game time.
    float LightMult = 2.0f;

    void Update() override;
};

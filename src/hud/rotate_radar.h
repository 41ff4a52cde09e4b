#pragma once
// A radar dish: turns one degree about its own up axis every frame.
#include "engine/object/behaviour.h"

class RotateRadar : public engine::Behaviour {
  public:
    void Update() override;
};

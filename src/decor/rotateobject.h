#pragma once
// Turns its object about its own up axis at a steady rate, from a random start so that copies differ.
#include "engine/object/behaviour.h"

class Rotateobject : public engine::Behaviour {
  public:
    /// Degrees per second of game time.
    float speed = 0.0f;

    void Start() override;
    void Update() override;
};

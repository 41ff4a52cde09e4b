#pragma once
// Shakes the view once when the object it is on comes into play (explosions carry it).
#include "engine/object/behaviour.h"

class ShakeCamera : public engine::Behaviour {
  public:
    /// Magnitude, roughness, and the fade-in and fade-out in seconds of the shake.
    float a = 5.0f;
    float b = 5.0f;
    float fadein = 0.1f;
    float fadeout = 1.0f;

    void Start() override;
};

/// Marks the object that owns the view's shaking; it does nothing itself.
class ShakeController : public engine::Behaviour {};

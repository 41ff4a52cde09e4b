#pragma once
// Makes a menu element swing restlessly about the screen axis: one swing after another, each to a random
// angle near the last at a random pace, for as long as the element is shown.
#include "engine/object/behaviour.h"
#include "engine/schedule/routine.h"

class RotateUI : public engine::Behaviour {
  public:
    /// Largest single swing, degrees.
    static constexpr float maxAngle = 70.0f;
    /// Shortest and longest swing, seconds.
    static constexpr float minDelay = 0.1f;
    static constexpr float maxDelay = 1.0f;

    void OnEnable() override;
    engine::Routine RandomRotate();
    engine::Routine TweenTo(float _startAngle, float _endAngle, float _time);

    /// Degrees about the screen axis; grows without bound and survives a disable.
    float angle() const { return currentAngle; }

  private:
    float currentAngle = 0.0f;
};

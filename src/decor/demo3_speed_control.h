#pragma once
// Hands a slider's value to a wandering spline mover as its speed: the throttle of the menu's patrol.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class BezierRandomSpline;

class Demo3SpeedControl : public engine::Behaviour {
  public:
    engine::Ref<BezierRandomSpline> motionControl;

    /// Bound to a slider: the mover's curve advance per frame, in hundredths.
    void ChangeSpeed(float value);
};

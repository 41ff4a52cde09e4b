#pragma once
// A burst of particles when a spline mover is suddenly sped up (a patrol opening its throttle): at most one
// every 5 seconds, each stopped 1.5 seconds after it began.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class BezierRandomSpline;

namespace engine {
class ParticleSystem;
}

class MotionControl : public engine::Behaviour {
  public:
    /// The mover whose speed is watched.
    engine::Ref<BezierRandomSpline> spline;
    engine::Ref<engine::ParticleSystem> burst;

    void Update() override;

    /// A rise of speed within one frame above this plays the burst.
    static constexpr float kSpeedJump = 5.0f;
    /// Game seconds from one burst to the next, at least.
    static constexpr float kBurstGap = 5.0f;
    /// Game seconds a burst emits.
    static constexpr float kBurstLength = 1.5f;

  private:
    float lastSpeed = 0.0f;
    float T0 = 0.0f;
};

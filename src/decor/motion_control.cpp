/*
 * Compares the mover's speed with last frame's to start a burst, and T0 times both its end and the
 * next one.
 */
#include "decor/motion_control.h"

#include "actors/bezier_random_spline.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"

void MotionControl::Update() {
    const BezierRandomSpline* mover = spline.get();
    if (!mover) return;
    engine::ParticleSystem* particles = burst.get();
    const float now = runtime().clock().time();
    // A lastSpeed of 0, as on the first frame, never counts as a jump; 4 to 10 does, being a rise
    // of 6.
    if (lastSpeed > 0.0f && mover->speed - lastSpeed > kSpeedJump && now - T0 > kBurstGap) {
        T0 = now;
        if (particles) particles->Play();
    }
    const float sinceBurst = now - T0;
    if (particles && sinceBurst >= kBurstLength && sinceBurst <= kBurstGap) particles->Stop();
    lastSpeed = mover->speed;
}

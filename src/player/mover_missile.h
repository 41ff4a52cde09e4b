#pragma once
// The flight of a missile: it flies along its nose, gathers speed up to SpeedMax, jitters by Noise, turns
// toward its Target and, in its last half second, keeps activating its Damage (the timed blast).
#include <glm/glm.hpp>

#include "player/weapon_base.h"

class MoverMissile : public WeaponBase {
  public:
    /// Turn rate toward the target.
    float Damping = 3.0f;
    /// Speed factor now, its limit and its gain per second; the body moves at Speed × the fixed step,
    /// units/s.
    float Speed = 80.0f;
    float SpeedMax = 80.0f;
    float SpeedMult = 1.0f;
    /// Random velocity jitter per axis, units/s.
    glm::vec3 Noise{20.0f, 20.0f, 20.0f};
    /// Kept for data that sets them; the flight does not use them.
    float TargetLockDirection = 0.5f;
    int DistanceLock = 70;
    int DurationLock = 40;
    /// Steer toward the drone's aim marker.
    bool Seeker = false;
    /// Seconds of flight before the missile is destroyed.
    float LifeTime = 5.0f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    bool locked = false;
    int timetorock = 0;
    float timeCount = 0.0f;
};

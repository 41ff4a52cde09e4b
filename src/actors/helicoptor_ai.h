#pragma once
// An attack helicopter: it flies a looping route and, when its target comes into its forward view and range,
// hovers and fires bursts of homing bullets from its two muzzles in turn. It is one of a group that comes in
// one helicopter at a time (ActiveSelectedHeliCopters).
#include "actors/attack_aircraft.h"

class HelicoptorAI : public AttackAircraft {
  public:
    /// Draw the target from the group's list of friendly units.
    bool MultipleTargets = false;
    /// Kept for data that sets it; the group's list of the same name is used.
    std::vector<engine::Ref<engine::GameObject>> MultipleTargetsFOrDrone;
    /// Seconds between machine-gun shots.
    float FireRate = 0.0f;
    /// Hovering while it fires a burst.
    bool WaitForFiring = false;
    /// Shots left; the scene value is the magazine size.
    int Ammo = 0;
    /// The shot: a homing bullet whose MoverBullet takes the target.
    const engine::Template* HeliBullet = nullptr;
    /// Replaced at start by the shared "MuzzleFlash" resource.
    const engine::Template* MuzzleFLASH = nullptr;

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// The next waypoint; after the last one the route starts over (and a new target is drawn).
    void Next_point();
    /// One machine-gun shot when FireRate has passed since the last.
    void Fire();
    /// Ends the hover ("StartMoving", called by name).
    void StartMoving();
    /// Refills the magazine ("ReloadMachineGun", called by name).
    void ReloadMachineGun();

    int magazine() const { return MaxAmmo; }
    /// Units within which the next waypoint is taken.
    static constexpr float kWaypointReach = 3.0f;
    /// Speed of the homing bullets, units/s.
    static constexpr float kBulletSpeed = 200.0f;
    /// How long a muzzle flash stays, seconds.
    static constexpr float kFlashSeconds = 0.1f;

  protected:
    void Downed() override;

  private:
    void DrawGroupTarget();

    int MaxAmmo = 0;
    float nextFireTime = 0.0f;
    bool instPointBool = false;
    engine::Ref<engine::GameObject> TempPoint;
    bool onceCalled = false;
};

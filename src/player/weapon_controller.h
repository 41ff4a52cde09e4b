#pragma once
// The drone's weapon rack: the launchers in slot order (0 machine gun, 1 missile, 2 rocket, 3 lock-on
// missile), the current slot, switching (only the current weapon's object is active) and firing it.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class WeaponLauncher;

class WeaponController : public engine::Behaviour {
  public:
    /// The rack's slots, as CurrentWeapon and the weapon buttons number them.
    static constexpr int kMachineGun = 0;
    static constexpr int kMissile = 1;
    static constexpr int kRocket = 2;
    static constexpr int kLockOnMissile = 3;
    static constexpr int kSlotCount = 4;

    /// Handed to every launcher.
    std::vector<std::string> TargetTag{"Enemy"};
    /// The launchers in slot order, collected from this object and its descendants on creation.
    std::vector<engine::Ref<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;
    /// Handed to every launcher's ShowCrosshair.
    bool ShowCrosshair = false;

    void Awake() override;
    void Start() override;

    /// Makes slot i current: its object is activated and its gauge refreshed; every other slot's object is
    /// deactivated.
    void SwitchWeapon(int i);
    /// Fires the current weapon once (its own gate decides whether a shot leaves); a slot outside the rack
    /// does nothing.
    void LaunchWeapon();
    void LaunchWeapon(int index);
    /// The current launcher, or null when the slot is outside the rack or empty.
    WeaponLauncher* GetCurrentWeapon() const;
};

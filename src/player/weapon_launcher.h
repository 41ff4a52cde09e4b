#pragma once
// One weapon of the drone's rack: it spawns projectiles at its launch points, keeps its own magazine, refuses
// to fire faster than its rate, reloads one unit at a time in a routine and publishes the magazine's fill
// for the gauge. The machine gun takes its magazine and accuracy from the hangar's upgrades in the profile.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/ref.h"
#include "engine/scene/scenes.h"
#include "engine/schedule/event.h"
#include "engine/schedule/routine.h"
#include "player/weapon_base.h"

class FillReloading;
class PlayMiniGunsound;

class WeaponLauncher : public WeaponBase {
  public:
    /// The launcher enabled last: the current weapon once the player has switched.
    static inline engine::Ref<WeaponLauncher> instance;
    /// The ammunition gauge, taken from the in-mission menus each time the launcher is enabled.
    engine::Ref<FillReloading> fillReloading;
    /// The two launch points of a rocket weapon.
    std::vector<engine::Ref<engine::Transform>> MissileOuter;
    /// The projectile spawned per bullet.
    const engine::Template* Missile = nullptr;
    /// Seconds of the fire-rate gate; two shots are always more than twice this apart.
    float FireRate = 0.1f;
    /// Push given to a rigid-body projectile, newtons.
    float ForceShoot = 8000.0f;
    /// Projectiles per shot (a shot costs one unit of ammunition whatever this is).
    int NumBullet = 1;
    int Ammo = 10;
    /// Magazine size as the scene sets it; multiplied by 5 at start.
    int AmmoMax = 10;
    bool ShowCrosshair = false;
    /// Spent case ejected per shot, destroyed after ShellLifeTime seconds.
    const engine::Template* Shell = nullptr;
    float ShellLifeTime = 4.0f;
    /// Ejection points, indexed like MissileOuter; empty ejects from the launcher itself.
    std::vector<engine::Ref<engine::Transform>> ShellOuter;
    int ShellOutForce = 300;
    /// Muzzle flash shown while the trigger is held.
    engine::Ref<engine::GameObject> Muzzle;
    /// Its CanShoot is cleared when the magazine runs dry and set when it is refilled.
    engine::Ref<PlayMiniGunsound> MiniGunSound;
    /// A reload routine is running.
    bool Reloading = false;
    /// Magazine fill 0..1 shown by the gauge.
    static inline float FillValue = 0.0f;
    /// Firing is refused until the running reload ends.
    bool Lock = false;
    /// Reload progress 0..1 shown by the reloading panel.
    static inline float per = 0.0f;
    /// Raised at every step of a reload, and when a reload ends or the magazine is refilled at once.
    static inline engine::Event<> OpenReloading;
    static inline engine::Event<> CloseReloading;
    /// Shots start at MiniGunPos.
    bool MiniGun = false;
    /// Shots start at one of the two MissileOuter points, drawn per shot.
    bool Rocket = false;
    engine::Ref<engine::Transform> MiniGunPos;
    /// Launch position of the current shot.
    glm::vec3 InsPos{0.0f};
    /// The machine-gun upgrades apply to this weapon.
    bool isMiniGun = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// One attempt to fire: refreshes the gauge, then fires when unlocked, loaded and past the rate gate.
    void Shoot();
    /// Starts the reload routine (nothing happens while one runs).
    void AutoReload();
    /// The reload: one unit per 0.3 ÷ AmmoMult seconds of game time; a reload of an emptied magazine raises
    /// OpenReloading at each step, the top-up after a released trigger runs without it.
    engine::Routine Reload();
    /// Publishes Ammo ÷ AmmoMax and refreshes the gauge.
    void FillAmmoImage();
    /// Fills the magazine at once and ends any reload.
    void FillAmmoImageTotal();
    /// The trigger went down; the muzzle flash follows the shots themselves, so nothing shows yet.
    void _onshootstart();
    /// The trigger went up: the flash goes out.
    void _onshootend();
    /// Applies the hangar's magazine and accuracy upgrades of the selected machine gun.
    void UpgradeMiniGun();
    /// Applies what the other bought specs do: the mini-gun's fire rate, the launcher's accuracy and
    /// reloading, and the selected drone's four specs, which act on every weapon of its rack.
    void ApplyHangarUpgrades();

    /// The spread the machine-gun upgrades gave this weapon (per axis, hundredths of the aim direction).
    float spread() const { return Spread; }
    /// Divisor of the reload step time.
    float reloadSpeed() const { return AmmoMult; }

  private:
    void RefreshGauge();
    void EjectShell();
    void FlashMuzzle();

    float AmmoMult = 5.0f;
    float Spread = 0.0f;
    float nextFireTime = 0.0f;
    float flashUntil = 0.0f;
    bool oneTime = false;
    int currentOuter = 0;
};

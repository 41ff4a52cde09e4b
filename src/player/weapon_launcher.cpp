#include "player/weapon_launcher.h"

#include <spdlog/spdlog.h>

#include "core/gamplaymanager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/base/game_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "player/damage_base.h"
#include "player/fill_reloading.h"
#include "player/play_mini_gunsound.h"
#include "player/player_controller.h"

namespace keys = profile_keys;

namespace {

// Scene magazines are given in fifths of what the weapon really carries.
constexpr float kAmmoMult = 5.0f;
constexpr int kMagazineFactor = 5;
// A reload step takes this long divided by AmmoMult.
constexpr float kReloadStepBase = 0.3f;
constexpr int kMiniGunStartAmmo = 50;
constexpr int kMiniGunModels = 6;
// For the machine gun the hangar's fourth upgrade buys the full magazine, its third the accuracy.
constexpr int kMagazineUpgrade = keys::kUpgradeReloadingTime;
constexpr int kAccuracyUpgrade = keys::kUpgradeAccuracy;

// Per machine-gun model: the spread with and without its accuracy upgrade.
struct ModelSpread {
    float upgraded;
    float standard;
};
constexpr ModelSpread kMiniGunSpread[kMiniGunModels] = {
    {2.0f, 5.0f}, {1.5f, 3.0f}, {1.0f, 2.5f}, {0.5f, 2.0f}, {0.0f, 1.5f}, {0.0f, 1.0f},
};

// The rotation that turns direction `from` onto direction `to` along the shortest arc.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    const float cosine = glm::dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (cosine <= -1.0f + 1e-6f) {
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    const float s = std::sqrt((1.0f + cosine) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

}  // namespace

void WeaponLauncher::Start() {
    AmmoMult = kAmmoMult;
    AmmoMax *= kMagazineFactor;
    UpgradeMiniGun();
    per = 0.0f;
    Lock = false;
    if (!Owner) Owner = &transform().root().gameObject();
}

void WeaponLauncher::UpgradeMiniGun() {
    if (!isMiniGun) return;
    ProfileStore profile(runtime().store());
    const int model = profile.GetInt(keys::kMiniGunSelected);
    Ammo = kMiniGunStartAmmo;
    if (model < 0 || model >= kMiniGunModels) return;
    const bool magazine = profile.GetInt(keys::Upgrade(keys::kMiniGunSelected, kMagazineUpgrade, model)) == 1;
    Ammo = magazine ? AmmoMax : AmmoMax / 2;
    const bool accuracy = profile.GetInt(keys::Upgrade(keys::kMiniGunSelected, kAccuracyUpgrade, model)) == 1;
    const ModelSpread& spread = kMiniGunSpread[model];
    Spread = accuracy ? spread.upgraded : spread.standard;
}

void WeaponLauncher::OnEnable() {
    instance = this;
    PlayerController::OnshootEnd.Add(this, &WeaponLauncher::_onshootend);
    PlayerController::OnshootStart.Add(this, &WeaponLauncher::_onshootstart);
    if (gamplaymanager* menus = gamplaymanager::instance.get()) fillReloading = menus->fillReloading;
    // A weapon the player switches back to comes back with a full magazine, even in the middle of a reload.
    if (oneTime) {
        _onshootend();
        FillAmmoImageTotal();
    } else {
        oneTime = true;
    }
}

void WeaponLauncher::OnDisable() {
    PlayerController::OnshootEnd.Remove(this, &WeaponLauncher::_onshootend);
    PlayerController::OnshootStart.Remove(this, &WeaponLauncher::_onshootstart);
}

void WeaponLauncher::RefreshGauge() {
    if (FillReloading* gauge = fillReloading.get()) gauge->FillImage();
}

void WeaponLauncher::FillAmmoImage() {
    spdlog::debug("Ammo: {} Ammo Max: {}", Ammo, AmmoMax);
    FillValue = static_cast<float>(Ammo) / static_cast<float>(AmmoMax);
    RefreshGauge();
}

void WeaponLauncher::FillAmmoImageTotal() {
    CloseReloading.Raise();
    Ammo = AmmoMax;
    FillValue = 1.0f;
    RefreshGauge();
    Lock = false;
    Reloading = false;
    if (PlayMiniGunsound* sound = MiniGunSound.get()) sound->CanShoot = true;
}

void WeaponLauncher::_onshootstart() {
    if (engine::GameObject* muzzle = Muzzle.get(); muzzle && Ammo > 0 && !Lock) muzzle->SetActive(true);
}

void WeaponLauncher::_onshootend() {
    if (engine::GameObject* muzzle = Muzzle.get()) muzzle->SetActive(false);
}

void WeaponLauncher::AutoReload() {
    StartRoutine("Reload");
}

engine::Routine WeaponLauncher::Reload() {
    if (Reloading) co_return;
    Reloading = true;
    int loaded = Ammo;
    while (loaded < AmmoMax) {
        // Raised before the step advances `per`, so the panel shows the progress of the step before.
        OpenReloading.Raise();
        ++loaded;
        per = static_cast<float>(loaded) / static_cast<float>(AmmoMax);
        FillValue = per;
        co_await engine::Wait(kReloadStepBase / AmmoMult);
    }
    CloseReloading.Raise();
    Ammo = loaded;
    RefreshGauge();
    Lock = false;
    Reloading = false;
    // A refilled magazine brings the gun's sound back, however it was refilled.
    if (PlayMiniGunsound* sound = MiniGunSound.get()) sound->CanShoot = true;
}

void WeaponLauncher::Shoot() {
    FillValue = static_cast<float>(Ammo) / static_cast<float>(AmmoMax);
    RefreshGauge();
    if (Lock) return;
    if (Ammo <= 0) {
        if (PlayMiniGunsound* sound = MiniGunSound.get()) sound->CanShoot = false;
        Lock = true;
        StartRoutine("Reload");
        return;
    }
    const float now = runtime().clock().time();
    // The base moves to the shot's time and then on by FireRate, so the gate holds shots 2 × FireRate apart.
    if (!(now > nextFireTime + FireRate)) return;
    nextFireTime = now;
    --Ammo;

    engine::Transform& self = transform();
    glm::quat launchRotation = self.rotation();
    if (MiniGun) {
        if (engine::Transform* muzzle = MiniGunPos.get()) InsPos = muzzle->position();
    }
    if (Rocket) {
        currentOuter = runtime().random().Range(0, 2);
        if (currentOuter < static_cast<int>(MissileOuter.size())) {
            if (engine::Transform* outer = MissileOuter[static_cast<size_t>(currentOuter)].get()) {
                InsPos = outer->position();
                launchRotation = outer->rotation();
            }
        }
    }

    engine::Random& random = runtime().random();
    for (int i = 0; i < NumBullet && Missile; ++i) {
        // Each axis deviates by up to Spread hundredths of the aim direction.
        const glm::vec3 offset(random.Range(-Spread, Spread), random.Range(-Spread, Spread),
                               random.Range(-Spread, Spread));
        const glm::vec3 direction = self.forward() + offset / 100.0f;
        engine::GameObject* shot = runtime().scenes().Instantiate(*Missile, InsPos, launchRotation);
        if (!shot) continue;
        if (auto* damage = shot->FindComponent<DamageBase>()) {
            damage->Owner = Owner;
            damage->TargetTag = TargetTag;
        }
        if (auto* guided = shot->FindComponent<WeaponBase>()) {
            guided->Owner = Owner;
            guided->TargetTag = TargetTag;
            guided->Target.reset();
        }
        engine::Transform& shotTransform = shot->transform();
        shotTransform.SetRotation(FromToRotation(shotTransform.forward(), direction) *
                                  shotTransform.rotation());
        auto* body = shot->FindComponent<engine::Rigidbody>();
        if (RigidbodyProjectile && body) {
            if (engine::GameObject* owner = Owner.get()) {
                if (auto* ownerBody = owner->FindComponent<engine::Rigidbody>())
                    body->SetVelocity(ownerBody->velocity());
            }
            body->AddForce(direction * ForceShoot);
        }
    }
    EjectShell();
    nextFireTime += FireRate;
}

void WeaponLauncher::EjectShell() {
    if (!Shell) return;
    engine::Transform* point = &transform();
    if (!ShellOuter.empty()) {
        // A rack with ejection points needs one per launch point; a missing one ejects from the launcher.
        if (currentOuter < static_cast<int>(ShellOuter.size())) {
            if (engine::Transform* outer = ShellOuter[static_cast<size_t>(currentOuter)].get()) point = outer;
        }
    }
    engine::Random& random = runtime().random();
    const glm::quat spin = engine::EulerToRotation(
        glm::vec3(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)));
    engine::GameObject* shell = runtime().scenes().Instantiate(*Shell, point->position(), spin);
    if (!shell) return;
    runtime().Destroy(*shell, ShellLifeTime);
    if (auto* body = shell->FindComponent<engine::Rigidbody>()) {
        body->AddForce(point->forward() * static_cast<float>(ShellOutForce));
    }
}

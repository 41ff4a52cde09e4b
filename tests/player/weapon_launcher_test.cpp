// The weapon rack through real frames: the fire-rate gate, magazines and their upgrades, reloads, the reload
// events and switching weapons.
#include <algorithm>
#include <vector>

#include "core/profile_keys.h"
#include "player/play_mini_gunsound.h"
#include "player/player_fixture.h"
#include "player/weapon_controller.h"

namespace player_test {
namespace {

namespace keys = profile_keys;

// Runs a drone with two weapons through real frames and checks when it fires, how its magazines
// start, empty and refill, and what a weapon switch does. BuildRack makes the drone, and a frame
// must run before ammunition and spread reflect the profile, so model and upgrades are stored
// before that frame. ShootDown and ShootUp then work the trigger while the tests read the
// launcher's fields and count projectiles. The current instance, the fill value and the reload
// events are static, shared by both launchers.
class WeaponRackTest : public PlayerFixture {
  protected:
    WeaponRackTest() { WriteTemplate("shot", R"({"name": "Shot", "tag": "Bullet"})"); }

    /// The drone with a machine gun (slot 0) and a rocket launcher (slot 1); only slot 0 starts active.
    void BuildRack(int sceneAmmoMax = 10) {
        fighter = &Create("Fighter", {0.0f, 40.0f, 0.0f});
        fighter->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        engine::GameObject& gunObject = Create("MachineGun", {0.0f, 40.0f, 0.0f}, &fighter->transform());
        engine::GameObject& muzzle = Create("Muzzle", {0.0f, 39.0f, 0.0f}, &gunObject.transform());
        gun = &gunObject.AddComponent<WeaponLauncher>();
        gun->isMiniGun = true;
        gun->MiniGun = true;
        gun->MiniGunPos = &muzzle.transform();
        gun->Missile = Template("shot");
        gun->AmmoMax = sceneAmmoMax;
        gun->MiniGunSound = &gunObject.AddComponent<PlayMiniGunsound>();
        engine::GameObject& rocketObject = Create("Rocket", {0.0f, 40.0f, 0.0f}, &fighter->transform());
        // Made inactive before the launcher is added, so the gun in slot 0 stays the current
        // instance until SwitchWeapon(1).
        rocketObject.SetActive(false);
        rocket = &rocketObject.AddComponent<WeaponLauncher>();
        rocket->Missile = Template("shot");
        rack = &fighter->AddComponent<WeaponController>();
        drone = &fighter->AddComponent<PlayerController>();
    }
    // Counts the projectiles still in the world, so it equals the shots fired only as long as none
    // has been removed.
    int Shots() const { return static_cast<int>(runtime->world().FindAllWithTag("Bullet").size()); }

    // BuildRack sets these anew. A test that replaces the runtime must call it again before using
    // them, because they still point into the old world.
    engine::GameObject* fighter = nullptr;
    WeaponLauncher* gun = nullptr;
    WeaponLauncher* rocket = nullptr;
    WeaponController* rack = nullptr;
    PlayerController* drone = nullptr;
};

TEST_F(WeaponRackTest, HeldTriggerFiresMoreThanTwiceTheFireRateApart) {
    BuildRack();
    Frames(1);
    drone->ShootDown();
    std::vector<double> shotTimes;
    int lastAmmo = gun->Ammo;
    // 180 frames are 3 s. At 0.2 to 0.233 s a shot that gives at least twelve and at most about
    // fifteen, fewer than the 25 units a gun without the upgrade starts with, so each change of
    // Ammo is a shot and not a reload.
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        if (gun->Ammo != lastAmmo) shotTimes.push_back(runtime->clock().preciseTime());
        lastAmmo = gun->Ammo;
    }
    ASSERT_GE(shotTimes.size(), 12u);
    for (size_t i = 1; i < shotTimes.size(); ++i) {
        const double gap = shotTimes[i] - shotTimes[i - 1];
        EXPECT_GT(gap, 0.2 - 1e-6) << "shot " << i;
        EXPECT_LT(gap, 0.2 + 2.0 * kFrame) << "shot " << i;
    }
    EXPECT_EQ(Shots(), static_cast<int>(shotTimes.size())) << "one projectile per shot";
}

TEST_F(WeaponRackTest, MagazineSizesFollowTheSceneAndTheMachineGunUpgrades) {
    struct Case {
        int model;
        bool magazineUpgrade;
        int expectedAmmo;
    };
    const Case cases[] = {
        {0, true, 50},   // the full magazine of 10 × 5
        {0, false, 25},  // half of it
        {5, true, 50},
        {9, true, 50},  // a model the hangar does not sell keeps the starting 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " upgrade " << c.magazineUpgrade);
        // Each case starts from a new runtime, and the game classes have to be registered again on
        // its registry before objects are built.
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        profile().SetInt(keys::kMiniGunSelected, c.model);
        // For model 9 no upgrade is written, so the true in its row has no effect.
        if (c.model <= 5)
            profile().SetInt(keys::Upgrade(keys::kMiniGunSelected, 4, c.model), c.magazineUpgrade ? 1 : 0);
        BuildRack(10);
        Frames(1);
        EXPECT_EQ(gun->AmmoMax, 50);
        EXPECT_EQ(gun->Ammo, c.expectedAmmo);
    }
    // A weapon without the machine-gun upgrades keeps its scene ammunition, in a magazine five times the
    // scene's.
    rack->SwitchWeapon(1);
    // The rack of the last case is still in use. The rocket was inactive until the switch, so this
    // is its first frame.
    Frames(1);
    EXPECT_EQ(rocket->AmmoMax, 50);
    EXPECT_EQ(rocket->Ammo, 10);
}

TEST_F(WeaponRackTest, ShotsDeviateByTheUpgradedSpreadOfTheModel) {
    struct Case {
        int model;
        bool accuracyUpgrade;
        float spread;
    };
    const Case cases[] = {{0, false, 5.0f}, {0, true, 2.0f}, {3, false, 2.0f}, {4, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " upgrade " << c.accuracyUpgrade);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        profile().SetInt(keys::kMiniGunSelected, c.model);
        profile().SetInt(keys::Upgrade(keys::kMiniGunSelected, 3, c.model), c.accuracyUpgrade ? 1 : 0);
        BuildRack();
        Frames(1);
        EXPECT_FLOAT_EQ(gun->spread(), c.spread);
        drone->ShootDown();
        Seconds(3.0f);
        const glm::vec3 aim = gun->transform().forward();
        float widest = 0.0f;
        for (engine::GameObject* shot : runtime->world().FindAllWithTag("Bullet")) {
            const glm::vec3 flight = shot->transform().forward();
            // Measures how far the tip of the flight direction lies from the aim. Three axes each
            // moved by at most s give up to √3 · s, about 1.73 · s, which the factor 1.8 below
            // covers: for spread 5 that is 0.087 against 0.09.
            widest = std::max(widest, glm::length(glm::normalize(flight) - aim));
        }
        // Each axis may move by spread / 100, so no shot leaves a cone of that half-width.
        EXPECT_LE(widest, c.spread / 100.0f * 1.8f + 1e-5f);
        if (c.spread > 0.0f) {
            EXPECT_GT(widest, c.spread / 100.0f * 0.2f) << "the upgrade's spread shows in the shots";
        } else {
            EXPECT_LT(widest, 1e-5f);
        }
    }
}

TEST_F(WeaponRackTest, AnEmptyMagazineLocksAndReloadsInThreeSeconds) {
    profile().SetInt(keys::Upgrade(keys::kMiniGunSelected, 4, 0), 1);
    BuildRack();
    Frames(1);
    gun->Ammo = 1;
    drone->ShootDown();
    // Stops on the very frame the unit is fired, so that the lock can be seen to come one frame
    // later.
    for (int frame = 0; frame < 30 && gun->Ammo > 0; ++frame)
        Frames(1);
    ASSERT_EQ(gun->Ammo, 0) << "the last unit was fired";
    EXPECT_FALSE(gun->Lock) << "the lock comes with the next attempt, not with the last shot";
    const int shots = Shots();
    Frames(1);
    EXPECT_TRUE(gun->Lock);
    EXPECT_TRUE(gun->Reloading);
    EXPECT_FALSE(gun->MiniGunSound->CanShoot);
    EXPECT_FALSE(drone->shoot) << "the first reload step releases the trigger";
    EXPECT_EQ(Shots(), shots) << "the empty attempt fires nothing";
    // These 174 frames hold about 43 of the fifty steps at four frames each, so the reload is near
    // its end but not there.
    Seconds(2.9f);
    EXPECT_TRUE(gun->Lock) << "still reloading just before 3 seconds";
    EXPECT_EQ(gun->Ammo, 0) << "ammunition arrives at the end of the reload, not unit by unit";
    // Each 0.06 s step ends on the first frame past it, so at 60 frames a second the 50 steps take 3.33 s.
    Seconds(0.5f);
    EXPECT_FALSE(gun->Lock);
    EXPECT_FALSE(gun->Reloading);
    EXPECT_EQ(gun->Ammo, 50);
    EXPECT_FLOAT_EQ(WeaponLauncher::FillValue, 1.0f);
    EXPECT_TRUE(gun->MiniGunSound->CanShoot);
}

TEST_F(WeaponRackTest, TheTopUpAfterABurstIsQuietAndTheNextPressFiresAtOnce) {
    profile().SetInt(keys::Upgrade(keys::kMiniGunSelected, 4, 0), 1);
    BuildRack();
    int opened = 0;
    int closed = 0;
    // The lambdas refer to locals of this test and the events are static, so both are removed at
    // the end under the same key.
    WeaponLauncher::OpenReloading.Add(this, [&] { ++opened; });
    WeaponLauncher::CloseReloading.Add(this, [&] { ++closed; });
    Frames(1);
    ASSERT_EQ(gun->Ammo, gun->AmmoMax);
    // A release with a full magazine has nothing to refill: it raises the closing event once and
    // the opening one not at all.
    drone->ShootUp();
    Frames(2);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    // A burst of ten leaves the magazine short: the release tops it up without the reloading panel and
    // without holding the trigger, so a press right after the release fires.
    gun->Ammo -= 10;
    drone->ShootUp();
    Frames(2);
    ASSERT_TRUE(gun->Reloading);
    const int shots = Shots();
    drone->ShootDown();
    Seconds(0.5f);
    EXPECT_TRUE(drone->shoot) << "the top-up did not swallow the press";
    EXPECT_GT(Shots(), shots);
    drone->ShootUp();
    // The top-up has to end within this second, where a reload from empty takes 3.33 s.
    Seconds(1.0f);
    EXPECT_EQ(opened, 0) << "only an emptied magazine opens the reloading panel";
    EXPECT_EQ(gun->Ammo, gun->AmmoMax);
    WeaponLauncher::OpenReloading.Remove(this);
    WeaponLauncher::CloseReloading.Remove(this);
}

TEST_F(WeaponRackTest, SwitchingBackRefillsEvenInTheMiddleOfAReload) {
    BuildRack();
    Frames(1);
    EXPECT_EQ(WeaponLauncher::instance.get(), gun);
    EXPECT_FALSE(rocket->gameObject().activeSelf());
    gun->Ammo = 3;
    drone->ShootUp();
    Seconds(0.3f);
    ASSERT_TRUE(gun->Reloading);
    rack->SwitchWeapon(1);
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_EQ(WeaponLauncher::instance.get(), rocket);
    Frames(1);
    rack->SwitchWeapon(0);
    // No frame runs after the switch, so the refill and the clearing of both flags happen inside
    // SwitchWeapon. It fills the whole magazine, although a gun without the upgrade starts with
    // half.
    EXPECT_EQ(gun->Ammo, gun->AmmoMax);
    EXPECT_FALSE(gun->Reloading);
    EXPECT_FALSE(gun->Lock);
    EXPECT_FLOAT_EQ(WeaponLauncher::FillValue, 1.0f);
    // A slot outside the rack fires nothing.
    const int shots = Shots();
    rack->LaunchWeapon(7);
    EXPECT_EQ(Shots(), shots);
    // The rack has only slots 0 and 1. After a launch from slot 7 there is no current weapon, so
    // callers have to expect null here.
    EXPECT_EQ(rack->GetCurrentWeapon(), nullptr);
}

}  // namespace
}  // namespace player_test

// The drone's fire control through real frames and taps: the delayed missile and rocket shot, the held
// machine gun, the focus button, the aim marker and the lock-on missile's locks and salvo.
#include <string>
#include <vector>

#include "actors/enemy_ai.h"
#include "core/profile_keys.h"
#include "player/mover_missile.h"
#include "player/player_fixture.h"
#include "player/weapon_controller.h"

namespace player_test {
namespace {

using Kind = engine::InputEvent::Kind;

// Drives the drone by synthetic touches and by direct ShootDown and ShootUp calls, then reads the
// outcome from its lock list and from the objects that appear in the world. BuildDrone has to come
// first, since it fills the pointers that the other helpers and the tests use. Units are then
// added, a frame is run, and Tap projects each unit's centre through the camera to find where the
// finger lands. LockedNames and Spawned turn the result into values that can be compared.
class PlayerControllerTest : public PlayerFixture {
  protected:
    PlayerControllerTest() {
        // Shot has no components, so a fired one stays in the world and the number of shots can be
        // compared before and after a wait.
        WriteTemplate("shot", R"({"name": "Shot", "tag": "Bullet"})");
        // With zero speed and 30 seconds of life the missiles hang where they spawn, so a whole
        // salvo can still be counted and inspected when it is over.
        WriteTemplate("lock_missile", R"({"name": "LockMissile", "tag": "Target_Messile", "components": [
            {"class": "MoverMissile", "fields": {"Speed": 0, "SpeedMax": 0, "Noise": [0, 0, 0], "LifeTime": 30}}]})");
    }

    /// A camera 40 units up looking straight down, ground at y = 0, and the drone with its four weapons.
    void BuildDrone(int currentWeapon) {
        camera = &MakeCamera({0.0f, 40.0f, 0.0f});
        // The slab is 1 unit thick and centred at -0.5, which puts its top face at y = 0.
        MakeBox("Ground", "Terrain", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
        fighter = &Create("Fighter", {0.0f, 40.0f, 0.0f});
        fighter->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        for (int slot = 0; slot < 4; ++slot) {
            engine::GameObject& weapon =
                Create("Weapon" + std::to_string(slot), {0.0f, 39.0f, 0.0f}, &fighter->transform());
            // Just the launcher in the chosen slot is active; the other three exist but are
            // switched off.
            weapon.SetActive(slot == currentWeapon);
            auto& launcher = weapon.AddComponent<WeaponLauncher>();
            launcher.MiniGun = true;
            launcher.MiniGunPos = &weapon.transform();
            // Slot 3 is the lock-on missile. Its projectile is the controller's
            // TargetMessile_Prefab, set below, so its launcher gets none.
            if (slot < 3) launcher.Missile = Template("shot");
        }
        engine::GameObject& spawn = Create("LockOnLaunch", {0.0f, 38.0f, 0.0f}, &fighter->transform());
        focus = &Create("FocusButton");
        auto& rack = fighter->AddComponent<WeaponController>();
        rack.CurrentWeapon = currentWeapon;
        drone = &fighter->AddComponent<PlayerController>();
        drone->TargetMessile_Prefab = Template("lock_missile");
        drone->TargetMissileInsPos = &spawn.transform();
        drone->FocusBtn = focus;
        Frames(1);
        // No SmoothMouseLook is added in this fixture, so nothing would raise this flag after the
        // two-second start; without it taps lock nothing. A test that wants it down must clear it
        // after BuildDrone.
        SmoothMouseLook::start = true;
    }
    /// A unit standing on the ground at (x, z); `lockable` gives it the enemy behaviour.
    engine::GameObject& Unit(const std::string& name, const std::string& tag, float x, float z,
                             bool lockable = true) {
        // A box 2 units high centred at y = 1 rests on the ground and spans 0 to 2.
        engine::GameObject& unit = MakeBox(name, tag, {x, 1.0f, z}, {2.0f, 2.0f, 2.0f});
        if (lockable) unit.AddComponent<EnemyAI>();
        return unit;
    }
    // The conversion to vec2 drops the depth and keeps the pixel position. It needs the camera
    // that BuildDrone sets.
    glm::vec2 ScreenOf(const engine::GameObject& object) const {
        return glm::vec2(camera->WorldToScreenPoint(object.transform().position()));
    }
    /// Fingers that land together in one frame and lift in the next.
    void Tap(std::initializer_list<const engine::GameObject*> units) {
        // Finger ids count up from 1 in list order and restart at 1 for the lift, so that each
        // TouchUp ends the touch begun on the same unit.
        int finger = 1;
        for (const engine::GameObject* unit : units)
            Push(Kind::TouchDown, finger++, ScreenOf(*unit));
        Frames(1);
        finger = 1;
        for (const engine::GameObject* unit : units)
            Push(Kind::TouchUp, finger++, ScreenOf(*unit));
        Frames(1);
    }
    std::vector<std::string> LockedNames() const {
        std::vector<std::string> names;
        // Locks keep the order in which they were made. One whose unit has been destroyed reads as
        // "(gone)" instead of being dereferenced.
        for (const auto& target : drone->Target)
            names.push_back(target ? target->name() : "(gone)");
        return names;
    }
    std::vector<engine::GameObject*> Spawned(const std::string& name) const {
        std::vector<engine::GameObject*> found;
        // The search covers root objects alone, so anything spawned under a parent is not counted.
        // The pointers are good only until the object is destroyed or the runtime replaced.
        for (engine::GameObject* root : runtime->world().roots()) {
            if (root->name() == name) found.push_back(root);
        }
        return found;
    }

    // These point into the current runtime. A test that replaces the runtime leaves them dangling
    // until it calls BuildDrone again.
    engine::Camera* camera = nullptr;
    engine::GameObject* fighter = nullptr;
    engine::GameObject* focus = nullptr;
    PlayerController* drone = nullptr;
};

TEST_F(PlayerControllerTest, TapsLockUpToTheCapacityOnceEachAndOnlyEnemies) {
    BuildDrone(3);
    EXPECT_EQ(profile().GetInt(profile_keys::kTargetsValue), 3) << "the capacity starts at 3";
    engine::GameObject& tank = Unit("Tank", "Tank", -20.0f, 0.0f);
    engine::GameObject& soldier = Unit("Soldier", "Human", 0.0f, 0.0f);
    engine::GameObject& heli = Unit("Heli", "Heli", 20.0f, 0.0f);
    engine::GameObject& jet = Unit("Jet", "Jet", 0.0f, 15.0f);
    engine::GameObject& friendly = Unit("Friendly", "Friend", 0.0f, -15.0f);
    engine::GameObject& plain = Unit("Plain", "Tank", -20.0f, 15.0f, false);
    engine::GameObject& lowercase = Unit("Lowercase", "tank", 20.0f, 15.0f);
    Frames(1);
    // The refusals are tried while the sight is empty, so a full capacity cannot be what keeps the
    // count at 0.
    for (const engine::GameObject* unit : {&friendly, &plain, &lowercase})
        Tap({unit});
    EXPECT_EQ(drone->LockTarget_count, 0)
        << "a friend, a unit without the enemy behaviour and a miscased tag";
    Tap({&tank});
    // One of three places is taken at this point, so the second tap can be refused only because
    // the tank is already locked.
    Tap({&tank});
    EXPECT_EQ(drone->LockTarget_count, 1) << "a unit is locked once";
    Tap({&soldier});
    Tap({&heli});
    Tap({&jet});
    EXPECT_EQ(LockedNames(), (std::vector<std::string>{"Tank", "Soldier", "Heli"}));
    EXPECT_TRUE(tank.FindComponent<EnemyAI>()->Registered);
    EXPECT_FALSE(jet.FindComponent<EnemyAI>()->Registered) << "the fourth tap finds the sight full";
}

TEST_F(PlayerControllerTest, FingersLandingTogetherMayLockPastTheCapacity) {
    BuildDrone(3);
    engine::GameObject& a = Unit("A", "Enemy", -20.0f, 0.0f);
    engine::GameObject& b = Unit("B", "EnemyRPG", 0.0f, 0.0f);
    engine::GameObject& c = Unit("C", "Enemy", 20.0f, 0.0f);
    engine::GameObject& d = Unit("D", "Enemy", 0.0f, 15.0f);
    Frames(1);
    // Two locks are below the capacity of 3, so the next frame still accepts taps, and both of its
    // fingers add one: 2 + 2 = 4.
    Tap({&a, &b});
    Tap({&c, &d});
    EXPECT_EQ(drone->LockTarget_count, 4) << "the capacity is tested once per frame";
}

TEST_F(PlayerControllerTest, TheSalvoSendsOneMissilePerLockASecondApartInLockOrder) {
    BuildDrone(3);
    engine::GameObject& first = Unit("First", "Tank", 20.0f, 0.0f);
    engine::GameObject& second = Unit("Second", "Human", -20.0f, 0.0f);
    engine::GameObject& third = Unit("Third", "Jet", 0.0f, 15.0f);
    engine::GameObject& spare = Unit("Spare", "Tank", 0.0f, -15.0f);
    Frames(1);
    drone->ShootDown();
    Frames(1);
    EXPECT_TRUE(Spawned("LockMissile").empty()) << "fire with nothing locked changes nothing";
    Tap({&first});
    Tap({&second});
    Tap({&third});
    drone->ShootUp();
    Frames(1);
    EXPECT_EQ(drone->LockTarget_count, 3) << "releasing the lock-on missile keeps the locks";

    drone->ShootDown();
    std::vector<double> launches;
    // 190 frames are a little over 3 seconds. Three launches a second apart need about 2, which
    // leaves time for an unwanted fourth to show up in the count.
    for (int frame = 0; frame < 3 * 60 + 10; ++frame) {
        // At most one launch is noted per frame. Two missiles in the same frame would get times
        // one frame apart and fail the spacing checks below.
        if (Spawned("LockMissile").size() > launches.size())
            launches.push_back(runtime->clock().preciseTime());
        Frames(1);
    }
    const std::vector<engine::GameObject*> missiles = Spawned("LockMissile");
    ASSERT_EQ(missiles.size(), 3u);
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_NEAR(launches[1] - launches[0], 1.0, 2.0 * kFrame);
    EXPECT_NEAR(launches[2] - launches[1], 1.0, 2.0 * kFrame);
    const engine::GameObject* expected[] = {&first, &second, &third};
    for (size_t i = 0; i < 3; ++i) {
        // The index pairs missiles with locks, which relies on the world listing its roots in the
        // order they were created.
        EXPECT_EQ(missiles[i]->FindComponent<MoverMissile>()->Target.get(), expected[i]) << "missile " << i;
    }
    EXPECT_EQ(drone->LockTarget_count, 0);
    EXPECT_TRUE(drone->Target.empty());

    // The missiles of this fixture hit nothing; once the salvo is out locking works again, and the units
    // that lived through it can be locked anew.
    Tap({&spare});
    EXPECT_EQ(drone->LockTarget_count, 1) << "a salvo that missed leaves locking armed";
    Tap({&first});
    EXPECT_EQ(drone->LockTarget_count, 2);
    EXPECT_EQ(LockedNames(), (std::vector<std::string>{"Spare", "First"}));
}

TEST_F(PlayerControllerTest, LockingStaysOffWhileTheSalvoIsOut) {
    BuildDrone(3);
    engine::GameObject& first = Unit("First", "Tank", 20.0f, 0.0f);
    engine::GameObject& second = Unit("Second", "Human", -20.0f, 0.0f);
    engine::GameObject& spare = Unit("Spare", "Tank", 0.0f, -15.0f);
    Frames(1);
    Tap({&first});
    Tap({&second});
    drone->ShootDown();
    Seconds(0.5f);
    // Two of three places are taken, so there is room for the spare; what refuses it is the salvo
    // in progress.
    Tap({&spare});
    EXPECT_EQ(drone->LockTarget_count, 2) << "the second missile has yet to leave";
    EXPECT_FALSE(spare.FindComponent<EnemyAI>()->Registered);
}

TEST_F(PlayerControllerTest, TappingWaitsForTheAimingCamera) {
    BuildDrone(3);
    // This must follow BuildDrone, which raises the flag. The tank stands right under the camera,
    // where a tap would otherwise lock it.
    SmoothMouseLook::start = false;
    engine::GameObject& tank = Unit("Tank", "Tank", 0.0f, 0.0f);
    Frames(1);
    Tap({&tank});
    EXPECT_EQ(drone->LockTarget_count, 0);
}

TEST_F(PlayerControllerTest, MissilesAndRocketsLeaveASecondAfterThePressTheGunOnlyWhileHeld) {
    for (int weapon : {1, 2}) {
        SCOPED_TRACE(weapon);
        // Replacing the runtime drops the previous weapon's drone and shots. The new one has its
        // own registry, so the game classes must be registered again before BuildDrone adds any.
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        BuildDrone(weapon);
        drone->ShootDown();
        Frames(1);
        drone->ShootUp();
        // With the one frame before the release this is about 0.92 seconds after the press, just
        // short of the delay; the next wait ends near 1.12, just past it.
        Seconds(0.9f);
        EXPECT_TRUE(Spawned("Shot").empty());
        Seconds(0.2f);
        EXPECT_EQ(Spawned("Shot").size(), 1u) << "the shot leaves even though the button was released";
        Seconds(1.0f);
        EXPECT_EQ(Spawned("Shot").size(), 1u) << "one shot per press";
    }
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
    RegisterGameClasses(runtime->registry());
    BuildDrone(0);
    drone->ShootDown();
    Seconds(1.0f);
    const size_t held = Spawned("Shot").size();
    EXPECT_GE(held, 4u);
    drone->ShootUp();
    // No frame runs between the release and this check, so ShootUp itself has to start the reload.
    EXPECT_TRUE(WeaponLauncher::instance->Reloading) << "the release tops the magazine up";
    Seconds(1.0f);
    EXPECT_EQ(Spawned("Shot").size(), held) << "released, the gun stops";
}

TEST_F(PlayerControllerTest, TheFocusButtonShowsForTheGunAndTheLockOnMissile) {
    for (int weapon : {0, 1, 2, 3}) {
        SCOPED_TRACE(weapon);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        BuildDrone(weapon);
        // The single frame inside BuildDrone must be enough for the controller to show or hide the
        // button.
        EXPECT_EQ(focus->activeSelf(), weapon == 0 || weapon == 3);
    }
}

TEST_F(PlayerControllerTest, TheAimMarkerFollowsThePointBelowTheViewCentre) {
    BuildDrone(1);
    Frames(1);
    const glm::vec3 marker = drone->TargetMessile->transform().position();
    EXPECT_NEAR(marker.y, 0.0f, 1e-3f) << "on the ground";
    // Projecting the marker back through the camera shows which screen point it was cast from:
    // centred across, and a tenth of the view height below the middle.
    const glm::vec3 viewport = camera->WorldToViewportPoint(marker);
    EXPECT_NEAR(viewport.x, 0.5f, 1e-3f);
    EXPECT_NEAR(viewport.y, 0.4f, 1e-3f);
    // Looking at the sky the ray hits nothing and the marker stays.
    camera->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_NEAR(glm::distance(drone->TargetMessile->transform().position(), marker), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace player_test

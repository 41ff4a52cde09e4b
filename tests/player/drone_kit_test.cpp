// The game's own drone templates, loaded from the assets folder into a small battlefield: the fire button
// works through the interface, the machine gun hits what is under the crosshair, and each weapon's
// projectile reaches the ground or its target and does what it should there.
#include <cmath>
#include <string>
#include <vector>

#include "actors/enemy_ai.h"
#include "core/profile_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "player/damage.h"
#include "player/player_fixture.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"

namespace player_test {
namespace {

using Kind = engine::InputEvent::Kind;

// Loads the real drone template above a flat ground, works its weapons through the fire button and
// screen taps, and checks what the shots hit. The constructor builds a new runtime for each test
// and lets it settle, so a test starts with a drone that is ready to fire. Blasts are collected
// through the static Damage::DamageHandler, while other results are read by counting root objects
// by name or through a DamageProbe on the target. Statics are reset before and after, since they
// outlive the runtime.
class DroneKitTest : public ::testing::Test {
  protected:
    DroneKitTest() {
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{11, std::filesystem::path(VALKORETH_SOURCE_DIR) / "assets"});
        RegisterGameClasses(runtime->registry());
        runtime->registry()
            .Class<DamageProbe>("DamageProbe")
            .Method("ApplyDamage", &DamageProbe::ApplyDamage);
        // The position is copied during the event because the tests read it after the projectile
        // may have been destroyed. The handler is static and captures this, so the destructor has
        // to remove it.
        Damage::DamageHandler.Add(this, [this](engine::GameObject* projectile, std::string tag) {
            blasts.push_back({tag, projectile->transform().position()});
        });
        engine::GameObject& ground = runtime->CreateObject("Ground");
        ground.SetTag("Terrain");
        ground.SetLayer(engine::kGroundLayer);
        // The box is 1 unit thick and centred at -0.5, which puts its top face at y = 0.
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({800.0f, 1.0f, 800.0f});
        runtime->CreateObject("GameManager").AddComponent<GameManager>();
        // The hangar's most accurate gun, so that every round lands where the crosshair is.
        ProfileStore profile(runtime->store());
        // Written before the drone is instantiated, so the choice is already stored when its
        // components start.
        profile.SetInt(profile_keys::kMiniGunSelected, 4);
        profile.SetInt(profile_keys::Upgrade(profile_keys::kMiniGunSelected, 3, 4), 1);
        engine::LoadError error;
        const engine::Template* drone = runtime->scenes().FindTemplate("drone", error);
        EXPECT_NE(drone, nullptr) << error.ToString();
        // A failed EXPECT does not stop the constructor, so the pointer is tested again before it
        // is dereferenced.
        if (drone) runtime->scenes().Instantiate(*drone);
        Seconds(2.5f);
    }
    ~DroneKitTest() override {
        Damage::DamageHandler.Remove(this);
        // The runtime goes first, so that nothing its objects do while being torn down can alter
        // the statics after they are reset.
        runtime.reset();
        ResetStatics();
    }

    void Seconds(float seconds) {
        // Adding half a frame before truncating rounds to the nearest frame: 0.95 s gives 57
        // frames even if the float product falls just short of 57.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            runtime->Frame(kFrame);
    }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = runtime->world().FindByPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    engine::Camera& MainCamera() { return *engine::Camera::main(*runtime); }
    /// Where the view's ray through a viewport point meets the world.
    glm::vec3 GroundAt(glm::vec2 viewport) {
        // The nearest collider answers, whatever it is, so the result lies on a soldier or tank
        // standing in the ray and not on the ground behind it. A miss fails the test and yields
        // the origin.
        const engine::Ray ray = MainCamera().ViewportPointToRay(viewport);
        const auto hit = runtime->physics().Raycast(ray.origin, ray.direction, 5000.0f);
        EXPECT_TRUE(hit.has_value());
        return hit ? hit->point : glm::vec3(0.0f);
    }
    engine::Button& FireButton() { return *Find("/Drone/WeaponHud/Fire").FindComponent<engine::Button>(); }
    /// A finger down and up on this pixel, a frame each: how a player locks a unit.
    void TapAt(glm::vec2 pixel) {
        // Both events carry finger id 1 and the same pixel, so they form one tap without any drag.
        runtime->input().Push({Kind::TouchDown, 1, pixel, {}});
        runtime->Frame(kFrame);
        runtime->input().Push({Kind::TouchUp, 1, pixel, {}});
        runtime->Frame(kFrame);
    }
    void PressAndRelease() {
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(FireButton().SimulatePress());
        Seconds(0.1f);
        ASSERT_TRUE(FireButton().SimulateRelease());
    }
    WeaponController& Rack() { return *Find(std::string(kFighter)).FindComponent<WeaponController>(); }
    int Count(const std::string& name) const {
        int count = 0;
        // Looks at root objects only, so the drone's own parts, which sit below /Drone, are not
        // counted.
        for (engine::GameObject* root : runtime->world().roots())
            count += root->name() == name;
        return count;
    }

    static constexpr const char* kFighter = "/Drone/CameraRig/Main Camera/Fighter";
    struct Blast {
        std::string tag;
        glm::vec3 position;
    };
    std::vector<Blast> blasts;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DroneKitTest, TheFireButtonDrivesTheGunAndItHitsWhatIsUnderTheCrosshair) {
    ASSERT_NE(PlayerController::instance.get(), nullptr);
    EXPECT_EQ(&PlayerController::instance->gameObject(), &Find(kFighter));
    EXPECT_TRUE(SmoothMouseLook::start);
    // A soldier whose top is what the crosshair's ray meets first (the view looks down at 60°).
    const glm::vec3 centre = GroundAt({0.5f, 0.5f});
    // The ray descends at 60°, so 2 units above the ground it is 2 ÷ tan 60° ≈ 1.15 units short of
    // its ground point along z. Placing the top there makes the ray meet the soldier before the
    // ground.
    const glm::vec3 onTop = centre + glm::vec3(0.0f, 2.0f, -2.0f / std::tan(glm::radians(60.0f)));
    engine::GameObject& soldier = runtime->CreateObject("Soldier");
    soldier.SetTag("Human");
    soldier.SetLayer(engine::kActorsLayer);
    // The box is 2 units high, so its centre lies 1 unit below the top and its base rests on the
    // ground.
    soldier.transform().SetPosition(onTop - glm::vec3(0.0f, 1.0f, 0.0f));
    soldier.AddComponent<engine::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
    auto& probe = soldier.AddComponent<DamageProbe>();
    runtime->Frame(kFrame);
    EXPECT_NEAR(glm::distance(GroundAt({0.5f, 0.5f}), onTop), 0.0f, 0.05f)
        << "the crosshair is on the soldier";

    engine::GameObject& flash = Find(std::string(kFighter) + "/MachineGun/Muzzle/Flash");
    auto* loop = Find(std::string(kFighter) + "/MachineGun/Loop").FindComponent<engine::AudioSource>();
    ASSERT_TRUE(FireButton().SimulatePress());
    // The flash flickers with the rounds: lit on some frames of the burst, dark on others.
    int lit = 0;
    const int frames = 60;
    bool looping = false;
    for (int frame = 0; frame < frames; ++frame) {
        runtime->Frame(kFrame);
        if (flash.activeSelf()) ++lit;
        // Sampled halfway through the burst, at frame 30, well clear of the loop's start and stop.
        if (frame == frames / 2) looping = loop->isPlaying();
    }
    EXPECT_GT(lit, 0) << "the muzzle flash shows while the gun fires";
    EXPECT_LT(lit, frames) << "and goes dark between rounds";
    EXPECT_TRUE(looping) << "and the gun's loop sounds";
    ASSERT_TRUE(FireButton().SimulateRelease());
    // Gives the last rounds time to land before the bullets are counted, and the flash and loop
    // time to end.
    Seconds(0.5f);
    EXPECT_FALSE(flash.activeSelf());
    EXPECT_FALSE(loop->isPlaying());
    // About ten rounds are fired in the second, so asking for five leaves room for a delay at the
    // start.
    EXPECT_GE(probe.hits, 5)
        << "a second of fire at 10 rounds a second lands on the soldier under the crosshair";
    EXPECT_EQ(probe.lastDamage, 20);
    EXPECT_GE(Count("Blood"), 1);
    EXPECT_GE(Count("ShellCase"), 5) << "a spent case per shot";
    EXPECT_EQ(Count("Bullet"), 0) << "every bullet ended on the soldier";
}

TEST_F(DroneKitTest, RocketsAndMissilesExplodeOnTheGroundTheViewPointsAt) {
    struct Case {
        int slot;
        const char* projectile;
        glm::vec2 aim;  // the viewport point the weapon's crosshair sits at
        float reach;    // how close to it the blast must be
    };
    const Case cases[] = {{2, "Rocket", {0.5f, 0.5f}, 2.0f}, {1, "Messile", {0.5f, 0.4f}, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projectile);
        // Emptied for each case, so that front() below is the first blast of this weapon and not
        // one left from the previous case.
        blasts.clear();
        Rack().SwitchWeapon(c.slot);
        Seconds(0.2f);
        // Measured before the shot, while nothing but the ground lies under the crosshair.
        const glm::vec3 aim = GroundAt(c.aim);
        PressAndRelease();
        // With the 0.1 s press this makes 1.05 s, so a shot that leaves after one second has been
        // flying for only about 0.05 s and must still exist.
        Seconds(0.95f);
        EXPECT_EQ(Count(c.projectile), 1) << "the shot leaves a second after the press";
        Seconds(2.0f);
        ASSERT_FALSE(blasts.empty()) << "the projectile reached the ground";
        EXPECT_EQ(blasts.front().tag, c.projectile);
        const glm::vec3 where = blasts.front().position;
        // Compares x and z only, so the height at which the projectile burst does not count as a
        // miss.
        EXPECT_LT(glm::distance(glm::vec2(where.x, where.z), glm::vec2(aim.x, aim.z)), c.reach);
        EXPECT_GE(Count("Explosion"), 1);
        // A rocket outlives its first contact by about half a second, so it is counted only after
        // a further second.
        Seconds(1.0f);
        EXPECT_EQ(Count(c.projectile), 0);
    }
}

TEST_F(DroneKitTest, ALockOnMissileFindsTheTappedTank) {
    const glm::vec3 spot = GroundAt({0.6f, 0.5f});
    engine::GameObject& tank = runtime->CreateObject("Tank");
    tank.SetTag("Tank");
    tank.SetLayer(engine::kActorsLayer);
    // Half the box's height of 3, so the tank stands on the ground.
    tank.transform().SetPosition(spot + glm::vec3(0.0f, 1.5f, 0.0f));
    tank.AddComponent<engine::BoxCollider>().SetSize({4.0f, 3.0f, 6.0f});
    // The reference turns false once the tank is destroyed, which is how its end is detected
    // below.
    engine::Ref<EnemyAI> enemy = &tank.AddComponent<EnemyAI>();
    Rack().SwitchWeapon(3);
    Seconds(0.2f);
    const glm::vec2 pixel = glm::vec2(MainCamera().WorldToScreenPoint(tank.transform().position()));
    TapAt(pixel);
    // The missile needs a locked target, so the test stops here if the tap did not register one.
    ASSERT_EQ(PlayerController::instance->LockTarget_count, 1);
    PressAndRelease();
    // Only 0.2 s have passed since the press, so this weapon launches without the one-second wait
    // of the rockets and missiles.
    Seconds(0.1f);
    EXPECT_EQ(Count("Target_Messile"), 1);
    EXPECT_TRUE(enemy->Registered);
    Seconds(4.0f);
    EXPECT_FALSE(enemy) << "the lock-on missile reached its tank, which is gone";
    EXPECT_EQ(GameManager::TMessile_Kills, 1);
}

// The view at its zoomed height and a soldier walking across the bottom of it, close under the drone: the
// missile leaves level and must dive steeply, after a target that moves while it turns.
TEST_F(DroneKitTest, ALockOnMissileCatchesASoldierWalkingCloseUnderTheZoomedDrone) {
    struct Case {
        const char* name;
        // Measured from the bottom of the view: 0.06 is at its foot, 0.85 near its top.
        glm::vec2 viewport;
        glm::vec2 walk;  // units a second across the ground
    };
    const Case cases[] = {
        {"foot of the view, standing", {0.5f, 0.06f}, {0.0f, 0.0f}},
        {"bottom of the view, walking across", {0.5f, 0.12f}, {1.6f, 0.0f}},
        {"bottom of the view, running across", {0.7f, 0.1f}, {-2.5f, 0.0f}},
        {"bottom corner, walking toward the drone", {0.2f, 0.15f}, {0.0f, -1.6f}},
        {"lower third, walking away", {0.6f, 0.3f}, {0.0f, 1.6f}},
        {"centre, walking across", {0.5f, 0.5f}, {-1.6f, 0.0f}},
        {"top of the view, walking across", {0.5f, 0.85f}, {1.6f, 0.0f}},
    };
    GameManager& manager = *Find("/GameManager").FindComponent<GameManager>();
    // Sets the height directly instead of pressing a zoom button. The wait lets the camera finish
    // its move, because each GroundAt below depends on where the view has come to rest.
    Find("/Drone/CameraRig").FindComponent<SmoothMouseLook>()->FOV = manager.ZoomFov;
    Seconds(3.0f);
    Rack().SwitchWeapon(3);
    engine::LoadError error;
    const engine::Template* soldierTemplate = runtime->scenes().FindTemplate("soldier", error);
    ASSERT_NE(soldierTemplate, nullptr) << error.ToString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* soldier = runtime->scenes().Instantiate(*soldierTemplate, GroundAt(c.viewport),
                                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(soldier, nullptr);
        engine::Ref<EnemyAI> enemy = soldier->FindComponent<EnemyAI>();
        // Stops the soldier's own walking, so that the loop below alone decides its path.
        enemy->moveSpeed = 0.0f;
        Seconds(0.5f);
        // Aims 1.2 units above the soldier's origin, so the tap lands on the body and not on the
        // ground at its feet.
        const glm::vec2 pixel = glm::vec2(
            MainCamera().WorldToScreenPoint(soldier->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f)));
        TapAt(pixel);
        ASSERT_EQ(PlayerController::instance->LockTarget_count, 1);
        PressAndRelease();
        // Allows up to 240 frames, about four seconds. The reference is tested before Destroyed
        // because the soldier can vanish during any frame.
        for (int frame = 0; frame < 4 * 60 && enemy && !enemy->Destroyed; ++frame) {
            engine::Transform& body = enemy->transform();
            // The second walk component moves along world z. At 1.6 units a second one frame adds
            // about 0.027 units, or 6.4 over the full four seconds.
            body.SetPosition(body.position() + glm::vec3(c.walk.x, 0.0f, c.walk.y) * kFrame);
            runtime->Frame(kFrame);
        }
        // A kill shows in two ways: the object is already gone, or it still exists but is marked
        // Destroyed.
        EXPECT_TRUE(!enemy || enemy->Destroyed) << "the missile missed the walking soldier";
        // Clears the body away and waits, since the next case expects exactly one locked target
        // after its own tap.
        if (enemy) runtime->Destroy(enemy->gameObject());
        Seconds(2.0f);
    }
}

}  // namespace
}  // namespace player_test

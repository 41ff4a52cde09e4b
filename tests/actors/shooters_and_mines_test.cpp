// Rocket launchers, RPG rockets and their interception, grenades and mines through real frames.
#include <gtest/gtest.h>

#include "actors/actor_fixture.h"
#include "actors/grenade.h"
#include "actors/mines_ai.h"
#include "actors/move_towards_target.h"
#include "actors/rpg.h"
#include "actors/rpg_shooter.h"
#include "core/vocabulary.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "player/mover_missile.h"

namespace {

// Fires rockets from a template, taps one out of the sky, and drops grenades and hits on mines,
// each time checking after real frames what is left in the world. The rocket first steers for the
// object named Target1 and then for Target2, so tests place both before a rocket or launcher
// exists. Mission flags and the player instance are static state that the tests set themselves.
// Objects that may vanish are watched through a Ref, and survivors are destroyed so that the next
// case starts without them.
constexpr const char* kRocket = R"({"name": "Rocket", "tag": "RPG", "components": [
    {"class": "Rigidbody", "fields": {"useGravity": false}},
    {"class": "SphereCollider", "fields": {"radius": 1.0}},
    {"class": "MoverMissile", "fields": {"Speed": 500, "SpeedMax": 500, "Noise": [0, 0, 0], "Damping": 50, "LifeTime": 30}},
    {"class": "RPG", "fields": {"Messile": "@interceptor", "point1": "L", "point2": "R", "Target": "Core"}}],
  "children": [{"name": "Core"}, {"name": "L", "position": [-5, 20, 0]}, {"name": "R", "position": [5, 20, 0]}]})";
// The rocket template refers to this one as "@interceptor", so the tests register it under that
// name before they register the rocket.
constexpr const char* kInterceptor = R"({"name": "Interceptor", "tag": "Particle", "components": [
    {"class": "MoveTowardsTarget", "fields": {"speed": 120}}]})";

class ShootersTest : public ActorFixture {
  protected:
    // Sets up the player singleton; a caller that needs a different answer destroys the old
    // instance first.
    void Player(bool confirmed) {
        auto& player = Object("Player").AddComponent<PlayerInstance>();
        player.DoEnemyStartShoot = confirmed;
    }
    /// A camera 60 above the origin looking straight down.
    engine::Camera& Camera() {
        engine::GameObject& eye = Object("Main Camera", {0, 60, 0}, "MainCamera");
        eye.transform().SetEulerAngles({90, 0, 0});
        return eye.AddComponent<engine::Camera>();
    }
};

TEST_F(ShootersTest, ALauncherFiresOnlyWhileTheMissionRunsAndThePlayerHasStarted) {
    Template("interceptor", kInterceptor);
    Object("Target1", {0, 0, 200});
    Object("Target2", {0, 0, 400});
    auto& launcher = Object("Launcher").AddComponent<RPG_Shooter>();
    launcher.RPG = Template("rpg", kRocket);
    // Shots are due at 0.5 s and then once a second. A step watches 1.05 s, slightly more than one
    // interval, so a firing launcher gets at least one shot into it wherever the step begins.
    launcher.Time_ins = 1.0f;
    launcher.firstTime_ins = 0.5f;
    struct Step {
        const char* what;
        bool started;
        bool confirmed;
        bool decided;
        bool fires;
    };
    // The other three rows each differ from "in play" in a single condition, so each condition
    // must stop the launcher by itself.
    const Step steps[] = {{"before the start", false, true, false, false},
                          {"before the player confirms", true, false, false, false},
                          {"in play", true, true, false, true},
                          {"after the mission is won", true, true, true, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        GameManager::StartMission = step.started;
        GameManager::LevelCleared = step.decided;
        Player(step.confirmed);
        // The launcher and its rockets outlive a step, so the growth in the count is tested, not
        // the count itself.
        const int before = Count(std::string(tags::kRPG));
        Seconds(1.05f);
        EXPECT_EQ(Count(std::string(tags::kRPG)) > before, step.fires);
        runtime->Destroy(PlayerInstance::instance->gameObject());
        Frames(1);
    }
}

TEST_F(ShootersTest, ARocketTurnsForTheSecondWaypointAndOneTapInterceptsItOnce) {
    Template("interceptor", kInterceptor);
    engine::Camera& camera = Camera();
    Object("Target1", {0, 10, 20});
    Object("Target2", {30, 10, 20});
    engine::GameObject* rocket =
        runtime->scenes().Instantiate(*Template("rpg", kRocket), {0, 10, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(rocket, nullptr);
    RPG& flight = *rocket->FindComponent<RPG>();
    EXPECT_TRUE(RunFor([&] { return !flight.headingForFirst(); }, 5.0f)) << "it reaches Target1";
    EXPECT_EQ(rocket->FindComponent<MoverMissile>()->Target.get(), runtime->FindObject("Target2"));
    // Tap it where the camera sees it.
    const glm::vec2 pixel(camera.WorldToScreenPoint(rocket->transform().position()));
    // The second tap lands on the same pixel and must launch nothing more. Down and up go into
    // separate frames so that each tap is a touch of its own.
    for (int tap = 0; tap < 2; ++tap) {
        runtime->input().Push({engine::InputEvent::Kind::TouchDown, 1, pixel, {}});
        Frames(1);
        runtime->input().Push({engine::InputEvent::Kind::TouchUp, 1, pixel, {}});
        Frames(1);
    }
    EXPECT_TRUE(flight.intercepted());
    EXPECT_FALSE(rocket->FindComponent<MoverMissile>()->enabled()) << "an intercepted rocket stops steering";
    EXPECT_EQ(static_cast<int>(runtime->world().FindObjectsOfType<MoveTowardsTarget>().size()), 2)
        << "two interceptors, once";
    engine::Ref<engine::GameObject> ref(rocket);
    // The launch points lie about 20.6 from the rocket's centre, which an interceptor at 120 units
    // a second covers in roughly 0.17 s.
    Seconds(1.0f);
    EXPECT_FALSE(ref) << "the interceptors bring the rocket down";
}

TEST_F(ShootersTest, GrenadesIgnoreAircraftAndMinesShowOnlyThroughNightVision) {
    struct Case {
        std::string_view tag;
        bool explodes;
    };
    for (const Case& c : {Case{tags::kHeli, false}, Case{tags::kJet, false}, Case{tags::kTerrain, true}}) {
        SCOPED_TRACE(std::string(c.tag));
        engine::GameObject& ground = Solid("Below", {0, 0, 0}, std::string(c.tag));
        engine::GameObject& grenade = Object("Grenade", {0, 2.5f, 0}, std::string(tags::kGrenad));
        auto& body = grenade.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // Without gravity the speed stays at 30, so six frames, 0.1 s, carry the grenade 3 units
        // down from 2.5, through the centre of the object below.
        body.SetVelocity({0, -30, 0});
        grenade.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        grenade.AddComponent<Grenade>();
        engine::Ref<engine::GameObject> ref(&grenade);
        Frames(6);
        EXPECT_EQ(!ref, c.explodes);
        // After an explosion the grenade reference is dead, so the Ref is asked before it is used.
        if (ref) runtime->Destroy(grenade);
        runtime->Destroy(ground);
        Frames(1);
    }

    struct Look {
        bool nightOnly;
        bool nightVisionOn;
        bool shown;
    };
    // A mine shows just when it is marked night-only and night vision is on; an unmarked one stays
    // hidden in both modes.
    const Look looks[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Look& look : looks) {
        engine::GameObject& object = Solid("Mine", {0, 0, 0});
        object.AddComponent<engine::MeshRenderer>();
        auto& mine = object.AddComponent<MinesAI>();
        // Set before the first frame, along with the night vision flag, so the mine starts with
        // both in place.
        mine.isNighModeOnly = look.nightOnly;
        // The flag holds what the next toggle applies: false while night vision is on.
        SmoothMouseLook::NightVision = !look.nightVisionOn;
        Frames(2);
        EXPECT_EQ(mine.shown(), look.shown) << look.nightOnly << look.nightVisionOn;
        runtime->Destroy(object);
        Frames(1);
    }

    // A human leaves the mine intact, while an ally or a bullet sets it off. These mines have no
    // renderer, so exploding must not depend on one.
    for (const Case& c : {Case{tags::kHuman, false}, Case{tags::kAlly, true}, Case{tags::kBullet, true}}) {
        engine::GameObject& object = Solid("Mine", {0, 0, 0});
        object.AddComponent<MinesAI>();
        engine::Ref<engine::GameObject> ref(&object);
        Hit(object, std::string(c.tag));
        EXPECT_EQ(!ref, c.explodes) << c.tag;
        if (ref) runtime->Destroy(object);
        Frames(1);
    }
}

}  // namespace

// The small scene behaviours through real frames: the glass cracks, timed switching off and tidying away,
// the watch turn, the dimming flash, the turners and the patrol's throttle and burst.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "actors/bezier_random_spline.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "decor/compensate_rotation.h"
#include "decor/deactivate_time.h"
#include "decor/demo3_speed_control.h"
#include "decor/flash_light.h"
#include "decor/glass_texture.h"
#include "decor/material_scroling.h"
#include "decor/motion_control.h"
#include "decor/rotate_player.h"
#include "decor/rotateobject.h"
#include "decor/self_destroy.h"
#include "engine/base/game_math.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"

namespace {

// Builds small objects by hand in a runtime of its own, with no scene file, and steps them at 60
// frames a second. Behaviours get their first update inside those frames, so tests run a frame or
// more before they look at what start-up did.
class DecorTest : public ::testing::Test {
  protected:
    DecorTest() {
        RegisterGameClasses(runtime.registry());
        // The manager's instance is static and outlives a test, so it is cleared here to keep one
        // test's game state out of the next.
        GameManager::instance.reset();
    }
    // Turns seconds into whole frames. The added half rounds to the nearest frame, so a product
    // that lands just under a whole number loses none: 0.05 s gives 3.5, cut to 3 frames, and 1.9
    // s gives 114.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    engine::Runtime runtime;
};

TEST_F(DecorTest, GlassCracksOneByOneThenTheScreenEffectOnceThenTheRest) {
    engine::GameObject& camera = runtime.CreateObject("Main Camera");
    GlassTexture& glass = camera.AddComponent<GlassTexture>();
    std::vector<engine::GameObject*> cracks;
    for (int i = 0; i < 5; ++i) {
        cracks.push_back(&runtime.CreateObject("Crack" + std::to_string(i)));
        glass.ScratchEffects.emplace_back(cracks.back());
    }
    engine::GameObject& screen = runtime.CreateObject("TvScreen");
    glass.TvScreenEffect = &screen;
    glass.Limit = 3;
    Seconds(0.05f);
    // Draws the state as text, '#' for a crack that shows and '.' for a hidden one, with " TV"
    // added while the screen effect is on. A failed comparison then prints the whole sequence of
    // hits.
    const auto shown = [&] {
        std::string state;
        for (const engine::GameObject* crack : cracks)
            state += crack->activeSelf() ? '#' : '.';
        return state + (screen.activeSelf() ? " TV" : "");
    };
    EXPECT_EQ(shown(), ".....") << "Start hides every effect";
    // Cracks one to three, the screen effect at the limit, then cracks four and five, then nothing more.
    const std::vector<std::string> expected = {"#....",    "##...",    "###..",   "###.. TV",
                                               "####. TV", "##### TV", "##### TV"};
    std::vector<std::string> seen;
    // Seven hits for six effects: the fourth goes to the screen effect and opens no crack, so the
    // fifth crack needs the sixth hit, and the seventh finds nothing left to show.
    for (size_t hit = 0; hit < expected.size(); ++hit) {
        runtime.SendMessage(camera, "Scratch");
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(DecorTest, AScriptThatClearsOnceKeepsTheScreenEffectAway) {
    engine::GameObject& camera = runtime.CreateObject("Main Camera");
    GlassTexture& glass = camera.AddComponent<GlassTexture>();
    engine::GameObject& crack = runtime.CreateObject("Crack");
    glass.ScratchEffects.emplace_back(&crack);
    engine::GameObject& screen = runtime.CreateObject("TvScreen");
    glass.TvScreenEffect = &screen;
    glass.Limit = 1;
    Seconds(0.05f);
    // The flag is static, shared by all GlassTexture objects, and the value set here outlives this
    // test. With one crack and a limit of 1, the second hit would otherwise bring up the screen
    // effect.
    GlassTexture::once = false;
    for (int hit = 0; hit < 3; ++hit)
        glass.Scratch();
    EXPECT_TRUE(crack.activeSelf());
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(DecorTest, DeactivateTimeSwitchesOffTwoSecondsAfterEveryEnable) {
    engine::GameObject& flash = runtime.CreateObject("Flash");
    flash.AddComponent<DeactivateTime>();
    // The second round shows that the countdown starts afresh on each enable. The checks at 1.9
    // and 2.1 seconds bracket the two seconds, and the extra second spent switched off must not
    // count towards the next round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        flash.SetActive(true);
        Seconds(1.9f);
        EXPECT_TRUE(flash.activeSelf());
        Seconds(0.2f);
        EXPECT_FALSE(flash.activeSelf());
        Seconds(1.0f);
    }
}

TEST_F(DecorTest, TimedDestroysGoAfterTheirLifetimeFromTheFirstFrame) {
    engine::GameObject& quick = runtime.CreateObject("Quick");
    quick.AddComponent<DestroyMe>().destroy_time = 0.5f;
    engine::GameObject& slow = runtime.CreateObject("Slow");
    slow.AddComponent<SelfDestroy>();  // one second by default
    engine::GameObject& gone = runtime.CreateObject("Gone");
    gone.AddComponent<RemoveParent>();
    // Taken before the first frame, since RemoveParent's object is already gone after it. The
    // checks then fall at about 0.05, 0.55 and 1.05 seconds, just past the lifetimes of 0.5 and 1
    // second.
    const engine::Ref<engine::GameObject> quickRef(&quick), slowRef(&slow), goneRef(&gone);
    Seconds(0.05f);
    EXPECT_FALSE(goneRef) << "RemoveParent takes its object at once";
    EXPECT_TRUE(quickRef);
    Seconds(0.5f);
    EXPECT_FALSE(quickRef);
    EXPECT_TRUE(slowRef);
    Seconds(0.5f);
    EXPECT_FALSE(slowRef);
}

TEST_F(DecorTest, DeleteParentLeavesTheObjectWhereItIsUnturned) {
    engine::GameObject& parent = runtime.CreateObject("Wreck");
    parent.transform().SetPosition({5.0f, 0.0f, 0.0f});
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject& part = runtime.CreateObject("Turret", &parent.transform());
    part.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    // The parent's offset and quarter turn put the part at (5, 2, -1) in the world. Had only the
    // local position survived the release, it would jump to (1, 2, 0) and fail the check.
    const glm::vec3 before = part.transform().position();
    part.AddComponent<RemoveParent>().DeleteParent();
    EXPECT_EQ(part.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(part.transform().position(), before), 0.0f, 1e-4f);
    // With no parent left, the local rotation is the world rotation. Keeping the part's world
    // rotation would leave the wreck's 90 degrees here, but the expected result is no turn at all.
    EXPECT_NEAR(engine::AngleBetween(part.transform().localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(DecorTest, TheWatchTurnSwingsTenDegreesEitherSideAndTheWeaponFollows) {
    engine::GameObject& rig = runtime.CreateObject("CameraRig");
    rig.transform().SetEulerAngles({60.0f, 355.0f, 0.0f});  // the start yaw sits next to the 0/360 seam
    engine::GameObject& weapon = runtime.CreateObject("Weapon");
    // The weapon is a separate object and not a child of the rig, so it can match the rig's
    // rotation only if the behaviour copies it over.
    rig.AddComponent<RotatePlayer>().Weapon = &weapon.transform();
    float lowest = 0.0f, highest = 0.0f;
    for (int frame = 0; frame < 60 * 50; ++frame) {
        runtime.Frame(1.0f / 60.0f);
        // Measured as a signed difference from the start yaw, so 5 degrees reads as +10 and 345 as
        // -10. Comparing raw yaws would see a jump of nearly 360 where the swing crosses zero.
        const float swing = engine::DeltaAngle(355.0f, rig.transform().eulerAngles().y);
        lowest = std::min(lowest, swing);
        highest = std::max(highest, swing);
    }
    EXPECT_NEAR(highest, 10.0f, 0.1f);
    EXPECT_NEAR(lowest, -10.0f, 0.1f);
    EXPECT_NEAR(engine::AngleBetween(weapon.transform().rotation(), rig.transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(DecorTest, AFlashDimsAtItsRateAndScrollingFollowsGameTime) {
    engine::GameObject& flash = runtime.CreateObject("Flash");
    engine::Light& light = flash.AddComponent<engine::Light>();
    light.intensity = 3.0f;
    flash.AddComponent<FlashLight>();
    engine::GameObject& water = runtime.CreateObject("Water");
    water.AddComponent<engine::MeshRenderer>();
    MaterialScroling& scroll = water.AddComponent<MaterialScroling>();
    scroll.OffsetX = 1.0f;
    scroll.OffsetY = -2.0f;
    Seconds(1.0f);
    // The light loses 2 units a second, so 3 falls to about 1. The tolerance covers one frame of
    // dimming, which is about 0.033.
    EXPECT_NEAR(light.intensity, 3.0f - 2.0f * 1.0f, 0.05f);
    const float t = runtime.clock().time();
    const glm::vec2 offset = water.FindComponent<engine::MeshRenderer>()->OwnMaterial().mainTextureOffset();
    // Each offset is its speed times half the clock's time: 1 gives t / 2 and -2 gives -t. The
    // tolerances equal 0.04 seconds of scrolling, room for an offset that was set a frame or two
    // earlier.
    EXPECT_NEAR(offset.x, t * 0.5f, 0.02f);
    EXPECT_NEAR(offset.y, -t, 0.04f);
}

TEST_F(DecorTest, ATurnerSpinsAtItsRateFromARandomStartAndAnUprightChildIgnoresItsParentsRoll) {
    engine::GameObject& dish = runtime.CreateObject("Dish");
    dish.AddComponent<Rotateobject>().speed = 90.0f;
    engine::GameObject& badge = runtime.CreateObject("Badge");
    engine::GameObject& mark = runtime.CreateObject("Mark", &badge.transform());
    mark.AddComponent<CompensateRotation>();
    runtime.Frame(1.0f / 60.0f);
    // Read after one frame, once the random start angle has been chosen. Read any earlier, the
    // random jump would be counted as part of the turn.
    const float start = dish.transform().eulerAngles().y;
    // The parent rolls after the first frame, so a correction made once at the start would not be
    // enough. The child has to take a local roll of -35 to stay at 0 in the world.
    badge.transform().SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
    Seconds(1.0f);
    // One frame of turning is 1.5 degrees, so the tolerance of 2 forgives one frame more or less.
    EXPECT_NEAR(engine::DeltaAngle(start, dish.transform().eulerAngles().y), 90.0f, 2.0f);
    EXPECT_NEAR(engine::DeltaAngle(0.0f, mark.transform().eulerAngles().z), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(0.0f, mark.transform().localEulerAngles().z), -35.0f, 1e-3f);
}

TEST_F(DecorTest, TheThrottleSetsThePatrolsSpeedAndASuddenRiseBurstsAtMostOnceInFiveSeconds) {
    engine::GameObject& patrol = runtime.CreateObject("Patrol");
    BezierRandomSpline& spline = patrol.AddComponent<BezierRandomSpline>();
    engine::GameObject& exhaust = runtime.CreateObject("Exhaust", &patrol.transform());
    // Switched off while the particle system is added, so that playOnAwake is already false when
    // the object comes on. Otherwise the exhaust could begin by smoking on its own.
    exhaust.SetActive(false);
    engine::ParticleSystem& burst = exhaust.AddComponent<engine::ParticleSystem>();
    burst.playOnAwake = false;
    exhaust.SetActive(true);
    MotionControl& motion = patrol.AddComponent<MotionControl>();
    motion.spline = &spline;
    motion.burst = &burst;
    Demo3SpeedControl& throttle = patrol.AddComponent<Demo3SpeedControl>();
    // In spite of its name, this field takes the spline, whose speed the throttle sets. The
    // MotionControl component watches the same spline and works the burst.
    throttle.motionControl = &spline;
    // Game seconds at which the throttle moves, and to what.
    const std::vector<std::pair<float, float>> throttleAt = {
        {1.0f, 7.0f},                  // within the clock's first five seconds: too early
        {3.0f, 1.0f},  {6.0f, 7.0f},   // the first burst
        {6.5f, 1.0f},  {7.0f, 7.0f},   // within five seconds of it: no second burst
        {10.0f, 1.0f}, {11.2f, 5.0f},  // a rise of four, late enough but not sudden
        {11.3f, 1.0f}, {11.5f, 7.0f},  // five and a half seconds after the first: the second burst
    };
    // Each burst smokes for about one and a half seconds: the one at 6.0 still shows at 7.4 and is
    // over by 7.6, and the one at 11.5 ends between 12.9 and 13.1. The look at 11.4 would catch a
    // burst wrongly set off by the slower rise at 11.2.
    const std::vector<float> lookAt = {1.2f, 6.2f, 7.4f, 7.6f, 11.4f, 11.7f, 12.9f, 13.1f};
    std::string seen;
    size_t next = 0, look = 0;
    for (int frame = 1; frame <= 14 * 60; ++frame) {
        // The throttle moves before the frame runs and the exhaust is looked at after it, so a
        // change is judged by the frame of its own time. At most one change is taken per frame, in
        // list order, so the times must ascend.
        const float now = static_cast<float>(frame) / 60.0f;
        if (next < throttleAt.size() && now >= throttleAt[next].first)
            throttle.ChangeSpeed(throttleAt[next++].second);
        runtime.Frame(1.0f / 60.0f);
        if (look < lookAt.size() && now >= lookAt[look]) {
            seen += burst.isEmitting() ? '#' : '.';
            ++look;
        }
    }
    EXPECT_EQ(spline.speed, 7.0f);
    EXPECT_EQ(seen, ".##..##.");
}

}  // namespace

// Contact and trigger begins and ends: once per pair, heard on both sides, and what happens to a pair when
// one of its colliders leaves mid-contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "physics_test_support.h"

namespace {

using engine::GameObject;
using physics_test::PhysicsTest;
using Journal = std::vector<std::string>;

TEST_F(PhysicsTest, ADroppedBodyBeginsOneContactWithTheGroundAndKeepsItWhileResting) {
    GameObject& ground = Ground();
    Listen(ground);
    GameObject& ball = Place("ball", {0.0f, 2.0f, 0.0f});
    AddSphere(ball, 0.5f);
    AddBody(ball);
    auto& listener = Listen(ball);
    // Long enough to land, bounce to rest and fall asleep.
    Frames(250);
    EXPECT_EQ(Take(), (Journal{"ground.CollisionEnter(ball)", "ball.CollisionEnter(ground)"}));
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(ball.FindComponent<engine::Rigidbody>()->IsSleeping());
    // The ball hears the ground below it, pushing up.
    EXPECT_NEAR(listener.lastEnter.y, 0.0f, 0.02f);
    EXPECT_NEAR(listener.lastNormal.y, 1.0f, 1e-3f);

    // Lifted away by a behaviour: the pair ends once.
    ball.transform().SetPosition({0.0f, 5.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"ground.CollisionExit(ball)", "ball.CollisionExit(ground)"}));
}

TEST_F(PhysicsTest, ACollidersMovedByABehaviourBeginAndEndOnceAgainstStaticKinematicAndDynamicOthers) {
    // A walker crosses a static trigger, a static wall, another walker coming the other way, and a trigger
    // carried by that walker. Each pair begins once and ends once.
    GameObject& zone = Place("zone", {0.0f, 0.0f, 0.0f});
    AddBox(zone, {2.0f, 2.0f, 2.0f}, true);
    Listen(zone);
    GameObject& post = Place("post", {4.0f, 0.0f, 0.0f});
    AddBox(post, {0.5f, 2.0f, 0.5f});
    Listen(post);
    GameObject& walker = Place("walker", {-4.0f, 0.0f, 0.0f});
    AddSphere(walker, 0.4f);
    Listen(walker);
    GameObject& other = Place("other", {8.0f, 0.0f, 0.0f});
    AddSphere(other, 0.4f);
    Listen(other);

    for (int frame = 0; frame < 100; ++frame) {
        walker.transform().Translate({0.12f, 0.0f, 0.0f}, true);
        other.transform().Translate({-0.12f, 0.0f, 0.0f}, true);
        runtime.Frame(0.02f);
    }
    const Journal seen = Take();
    auto count = [&](const std::string& entry) { return std::count(seen.begin(), seen.end(), entry); };
    const Journal expected = {
        "zone.TriggerEnter(walker)",    "walker.TriggerEnter(zone)",   "zone.TriggerExit(walker)",
        "walker.TriggerExit(zone)",     "post.CollisionEnter(walker)", "walker.CollisionEnter(post)",
        "post.CollisionExit(walker)",   "walker.CollisionExit(post)",  "walker.CollisionEnter(other)",
        "other.CollisionEnter(walker)", "walker.CollisionExit(other)", "other.CollisionExit(walker)",
        "zone.TriggerEnter(other)",     "other.TriggerEnter(zone)",    "zone.TriggerExit(other)",
        "other.TriggerExit(zone)",      "post.CollisionEnter(other)",  "other.CollisionEnter(post)",
        "post.CollisionExit(other)",    "other.CollisionExit(post)"};
    for (const std::string& entry : expected)
        EXPECT_EQ(count(entry), 1) << entry;
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(PhysicsTest, ABodyFallingThroughATriggerIsReportedOnceAndIsNotSlowedDown) {
    GameObject& zone = Place("zone", {0.0f, 0.0f, 0.0f});
    AddBox(zone, {4.0f, 1.0f, 4.0f}, true);
    Listen(zone);
    GameObject& ball = Place("ball", {0.0f, 3.0f, 0.0f});
    AddSphere(ball, 0.25f);
    AddBody(ball);
    Listen(ball);
    Frames(60);
    EXPECT_EQ(Take(), (Journal{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "zone.TriggerExit(ball)",
                               "ball.TriggerExit(zone)"}));
    // Free fall for 1.2 s: 3 - 9.81 * 1.2^2 / 2 = -4.06 (semi-implicit steps fall a little farther).
    EXPECT_LT(ball.transform().position().y, -4.0f);
}

TEST_F(PhysicsTest, TriggersDoNotSeeTriggersAndAnObjectsOwnCollidersNeverMeet) {
    // The agent carries a body and a larger trigger; a second trigger overlaps only the agent's trigger.
    GameObject& agent = Place("agent", {0.0f, 0.0f, 0.0f});
    AddSphere(agent, 0.5f);
    AddSphere(agent, 1.5f, true);
    Listen(agent);
    GameObject& area = Place("area", {2.5f, 0.0f, 0.0f});
    AddSphere(area, 1.2f, true);
    Listen(area);
    Frames(3);
    EXPECT_EQ(Take(), Journal{});
    // Moving the area over the agent's body is an overlap with the body alone.
    area.transform().SetPosition({1.5f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(Take(), (Journal{"agent.TriggerEnter(area)", "area.TriggerEnter(agent)"}));
}

// ---- leaving mid-contact
// -----------------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    std::function<void(engine::Runtime&, GameObject& crate)> leave;
    /// Heard right after the call, before the next frame.
    Journal atOnce;
    /// Heard during the next frame.
    Journal nextFrame;
};

class PhysicsLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsLeaveTest, TheEndIsDeliveredOnceToTheSidesThatAreStillLive) {
    const LeaveCase& leave = GetParam();
    // A crate (moved by nothing) stands inside a zone trigger and touches a wall.
    GameObject& zone = Place("zone", {0.0f, 0.0f, 0.0f});
    AddBox(zone, {4.0f, 4.0f, 4.0f}, true);
    Listen(zone);
    GameObject& wall = Place("wall", {0.0f, 0.0f, 0.95f});
    AddBox(wall, {4.0f, 4.0f, 1.0f});
    Listen(wall);
    GameObject& crate = Place("crate", {0.0f, 0.0f, 0.0f});
    AddBox(crate, {1.0f, 1.0f, 1.0f});
    Listen(crate);
    Frames(2);
    Take();

    leave.leave(runtime, crate);
    EXPECT_EQ(Take(), leave.atOnce);
    Frames(1);
    EXPECT_EQ(Take(), leave.nextFrame);
    // Nothing more, ever: each pair ended once.
    Frames(5);
    EXPECT_EQ(Take(), Journal{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsLeaveTest,
    ::testing::Values(
        // Only the collider is switched off (the beam on a tank): the crate's behaviours are live and hear
        // it.
        LeaveCase{"ColliderDisabled",
                  [](engine::Runtime&, GameObject& crate) {
                      crate.FindComponent<engine::BoxCollider>()->SetEnabled(false);
                  },
                  {"zone.TriggerExit(crate)", "crate.TriggerExit(zone)", "wall.CollisionExit(crate)",
                   "crate.CollisionExit(wall)"},
                  {}},
        // The whole object goes inactive: its behaviours are already disabled, the others hear the end.
        LeaveCase{"ObjectDeactivated",
                  [](engine::Runtime&, GameObject& crate) { crate.SetActive(false); },
                  {"zone.TriggerExit(crate)", "wall.CollisionExit(crate)"},
                  {}},
        // Destroying waits for the end of the frame; the crate still touches until then.
        LeaveCase{"ObjectDestroyed",
                  [](engine::Runtime& runtime, GameObject& crate) { runtime.Destroy(crate); },
                  {},
                  {"zone.TriggerExit(crate)", "wall.CollisionExit(crate)"}},
        LeaveCase{"ColliderDestroyed",
                  [](engine::Runtime& runtime, GameObject& crate) {
                      runtime.Destroy(*crate.FindComponent<engine::BoxCollider>());
                  },
                  {},
                  {"zone.TriggerExit(crate)", "crate.TriggerExit(zone)", "wall.CollisionExit(crate)",
                   "crate.CollisionExit(wall)"}}),
    [](const ::testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, AnObjectDisabledByAnEarlierBeginOfTheSameStepIsNeverHeardOf) {
    GameObject& zone = Place("zone", {0.0f, 0.0f, 0.0f});
    AddBox(zone, {2.0f, 2.0f, 2.0f}, true);
    Listen(zone);
    GameObject& first = Place("first", {-5.0f, 0.0f, 0.0f});
    AddSphere(first, 0.3f);
    auto& firstListener = Listen(first);
    GameObject& second = Place("second", {5.0f, 0.0f, 0.0f});
    AddSphere(second, 0.3f);
    Listen(second);
    Frames(1);
    firstListener.onEnter = [&](GameObject&) { second.SetActive(false); };
    // Both step into the zone at once; the first one's begin switches the second off.
    first.transform().SetPosition({-0.5f, 0.0f, 0.0f});
    second.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(Take(), (Journal{"zone.TriggerEnter(first)", "first.TriggerEnter(zone)"}));
}

TEST_F(PhysicsTest, AnObjectDestroyedByABeginStillHearsItsOwnBeginAndLeavesAtTheEndOfTheFrame) {
    GameObject& mine = Place("mine", {0.0f, 0.0f, 0.0f});
    AddBox(mine, {1.0f, 1.0f, 1.0f}, true);
    auto& listener = Listen(mine);
    listener.onEnter = [&](GameObject& other) { runtime.Destroy(other); };
    GameObject& jeep = Place("jeep", {0.0f, 0.0f, 0.0f});
    AddBox(jeep, {0.5f, 0.5f, 0.5f});
    Listen(jeep);
    Frames(1);
    EXPECT_EQ(Take(),
              (Journal{"mine.TriggerEnter(jeep)", "jeep.TriggerEnter(mine)", "mine.TriggerExit(jeep)"}));
    EXPECT_EQ(runtime.FindObject("jeep"), nullptr);
}

}  // namespace

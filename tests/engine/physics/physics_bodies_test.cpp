// Rigid bodies: fast projectiles that must not tunnel, explosion force, constraints, drag, and debris that
// gains a body at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics_test_support.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using physics_test::PhysicsTest;
using Journal = std::vector<std::string>;

// Returns the eight corners of an axis-aligned cube centred on the origin. With half = 0.5 the
// side is 1 m, so a hull made from them rests with its centre 0.5 m above the ground.
std::vector<glm::vec3> CubePoints(float half) {
    std::vector<glm::vec3> points;
    for (float x : {-half, half}) {
        for (float y : {-half, half}) {
            for (float z : {-half, half})
                points.emplace_back(x, y, z);
        }
    }
    return points;
}

// ---- fast projectiles
// ----------------------------------------------------------------------------------------

struct TunnelCase {
    // Becomes the suffix of the generated test name, so it has to be unique in the suite and hold
    // just letters, digits and underscores.
    const char* name;
    /// Builds the target at the origin, facing a shot along +Z.
    std::function<void(GameObject& target)> build;
    // Negative, so that a shot along +Z has the target ahead of it. The distance has to be covered
    // well within the 20 frames the test runs.
    float startZ;
    float mass;
    std::function<void(Rigidbody&)> launch;
    /// The target walks this far toward the shooter before each frame.
    float walk = 0.0f;
};

class PhysicsTunnelTest : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

// At 500 m/s a 0.02 s step covers 10 m: from -12 the bullet reaches -2, and the next step would
// end at 8, beyond the target without ever overlapping it at a step's end. Testing overlap at the
// end positions alone would miss the hit.
TEST_P(PhysicsTunnelTest, AFastShotStopsAtItsTargetAndHearsTheContact) {
    const TunnelCase& shot = GetParam();
    GameObject& target = Place("target", {0.0f, 0.0f, 0.0f});
    shot.build(target);
    GameObject& bullet = Place("bullet", {0.0f, 0.0f, shot.startZ});
    AddSphere(bullet, 0.05f);
    Rigidbody& body = AddBody(bullet, shot.mass, false);
    Listen(bullet);
    shot.launch(body);
    for (int frame = 0; frame < 20; ++frame) {
        // Moved before the frame, so the step has to sweep the shot against the target's new
        // place. At 0.02 m per frame the walk adds up to 0.4 m over the loop.
        target.transform().Translate({0.0f, 0.0f, -shot.walk}, true);
        runtime.Frame(0.02f);
        // Compares with the target's current z, since a walking target leaves the origin. The
        // assertion ends the test at the first frame that fails, so the message names the frame of
        // the crossing.
        ASSERT_LT(bullet.transform().position().z, target.transform().position().z)
            << "passed through at frame " << frame;
    }
    const Journal seen = Take();
    // Has to be fatal: front() on an empty journal is undefined behaviour.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "bullet.CollisionEnter(target)");
    // Further entries may follow the first, but the shot staying against the target must not count
    // as a second enter.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "bullet.CollisionEnter(target)"), 1);
}

void Soldier(GameObject& target) {
    auto& capsule = target.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
}

// The faces lie at z = -0.05 and 0.05, so a 10 m step is a hundred times the wall's thickness.
void ThinWall(GameObject& target) {
    auto& wall = target.AddComponent<engine::BoxCollider>();
    wall.SetSize({4.0f, 4.0f, 0.1f});
}

void Fire500(Rigidbody& body) {
    body.SetVelocity({0.0f, 0.0f, 500.0f});
}

INSTANTIATE_TEST_SUITE_P(
    Shots, PhysicsTunnelTest,
    ::testing::Values(TunnelCase{"BulletIntoSoldier", Soldier, -12.0f, 0.02f, Fire500},
                      TunnelCase{"BulletIntoThinWall", ThinWall, -12.0f, 0.02f, Fire500},
                      TunnelCase{"BulletIntoWalkingSoldier", Soldier, -12.0f, 0.02f, Fire500, 0.02f},
                      // 8000 N over one 0.02 s step on 0.1 kg: 1600 m/s, 32 m per step.
                      TunnelCase{"ForcePushedShellIntoThinWall", ThinWall, -40.0f, 0.1f,
                                 [](Rigidbody& body) {
                                     // A force leaves the velocity at zero until the step runs, so
                                     // the sweep has to use the speed gained within the step. The
                                     // first step ends near z = -8 and the second would end near
                                     // 24, past the target.
                                     body.AddForce({0.0f, 0.0f, 8000.0f});
                                 }},
                      TunnelCase{"ForcePushedShellIntoSoldier", Soldier, -40.0f, 0.1f,
                                 [](Rigidbody& body) {
                                     body.AddForce({0.0f, 0.0f, 8000.0f});
                                 }}),
    [](const ::testing::TestParamInfo<TunnelCase>& param) { return std::string(param.param.name); });

// ---- explosion force
// -------------------------------------------------------------------------------------------

struct BlastCase {
    // Also the offset from the blast, which is set off at the origin.
    glm::vec3 body;
    float radius;
    float upwards;
    glm::vec3 expectedVelocity;
};

TEST_F(PhysicsTest, AnExplosionPushesAwayFromBelowTheBlastWithLinearFalloff) {
    // Force 100 as an impulse on 2 kg: speed = 50 * (1 - distance / radius).
    const std::vector<BlastCase> cases = {
        {{2.0f, 0.0f, 0.0f}, 10.0f, 0.0f, {40.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -5.0f}, 10.0f, 0.0f, {0.0f, 0.0f, -25.0f}},
        {{8.0f, 0.0f, 0.0f}, 10.0f, 0.0f, {10.0f, 0.0f, 0.0f}},
        {{12.0f, 0.0f, 0.0f}, 10.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        // Lifted: pushed from 3 m below the blast, still falling off with the distance from the blast itself.
        {{5.0f, 0.0f, 0.0f}, 10.0f, 3.0f, glm::normalize(glm::vec3(5.0f, 3.0f, 0.0f)) * 25.0f},
        // No radius: no falloff.
        {{50.0f, 0.0f, 0.0f}, 0.0f, 0.0f, {50.0f, 0.0f, 0.0f}},
    };
    for (const BlastCase& blast : cases) {
        GameObject& crate = Place("crate", blast.body);
        AddSphere(crate, 0.5f);
        Rigidbody& body = AddBody(crate, 2.0f, false);
        body.AddExplosionForce(100.0f, {0.0f, 0.0f, 0.0f}, blast.radius, blast.upwards, ForceMode::Impulse);
        // Read without running a frame, because an impulse changes the velocity at once. At 2 m
        // the result is 50 * (1 - 2 / 10) = 40 m/s, and at 12 m, outside the radius, it is zero.
        const glm::vec3 velocity = body.velocity();
        EXPECT_NEAR(velocity.x, blast.expectedVelocity.x, 1e-3f) << blast.body.x << " " << blast.body.z;
        EXPECT_NEAR(velocity.y, blast.expectedVelocity.y, 1e-3f) << blast.body.x << " " << blast.body.z;
        EXPECT_NEAR(velocity.z, blast.expectedVelocity.z, 1e-3f) << blast.body.x << " " << blast.body.z;
        // The cases share one world, so each crate is taken out before the next is placed.
        crate.SetActive(false);
    }
}

TEST_F(PhysicsTest, AForceIsSpreadOverTheNextStepAndAnImpulseActsAtOnce) {
    GameObject& a = Place("a", {0.0f, 0.0f, 0.0f});
    AddSphere(a, 0.5f);
    Rigidbody& pushed = AddBody(a, 4.0f, false);
    GameObject& b = Place("b", {10.0f, 0.0f, 0.0f});
    AddSphere(b, 0.5f);
    Rigidbody& struck = AddBody(b, 4.0f, false);
    pushed.AddForce({100.0f, 0.0f, 0.0f});
    struck.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(pushed.velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(struck.velocity().x, 25.0f);
    Frames(2);
    // 100 N for one 0.02 s step on 4 kg, then nothing: the force does not linger.
    EXPECT_NEAR(pushed.velocity().x, 0.5f, 1e-4f);
    EXPECT_NEAR(struck.velocity().x, 25.0f, 1e-4f);
}

// ---- constraints and drag
// --------------------------------------------------------------------------------------

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    // Runs after the constraints are set and before the first step.
    std::function<void(Rigidbody&)> push;
    glm::vec3 expectedMove;
    bool expectSpin;
};

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
    const std::vector<FreezeCase> cases = {
        {"free falls", RigidbodyConstraints::None, [](Rigidbody&) {}, {0.0f, -0.216f, 0.0f}, false},
        {"frozen height hovers",
         RigidbodyConstraints::FreezePositionY,
         [](Rigidbody&) {},
         {0.0f, 0.0f, 0.0f},
         false},
        {"frozen x drops a sideways push",
         RigidbodyConstraints::FreezePositionX,
         [](Rigidbody& body) {
             // Unfrozen, this would carry the crate 3 * 0.2 = 0.6 m along x in the ten steps.
             body.SetVelocity({3.0f, 0.0f, 0.0f});
         },
         {0.0f, -0.216f, 0.0f},
         false},
        {"free spins",
         RigidbodyConstraints::None,
         [](Rigidbody& body) {
             body.AddTorque({0.0f, 10.0f, 0.0f}, ForceMode::VelocityChange);
         },
         {0.0f, -0.216f, 0.0f},
         true},
        {"frozen rotation does not spin",
         RigidbodyConstraints::FreezeRotation,
         [](Rigidbody& body) {
             body.AddTorque({0.0f, 10.0f, 0.0f}, ForceMode::VelocityChange);
         },
         {0.0f, -0.216f, 0.0f},
         false},
        {"frozen all stops a moving body",
         RigidbodyConstraints::FreezeAll,
         [](Rigidbody& body) {
             // The constraints are lifted so that the velocity is set on a free body, then put
             // back. This checks that freezing stops motion already under way, which would
             // otherwise carry the crate about 1 m along each axis.
             body.SetConstraints(RigidbodyConstraints::None);
             body.SetVelocity({5.0f, 5.0f, 5.0f});
             body.SetConstraints(RigidbodyConstraints::FreezeAll);
         },
         {0.0f, 0.0f, 0.0f},
         false},
    };
    for (const FreezeCase& freeze : cases) {
        GameObject& crate = Place("crate", {0.0f, 10.0f, 0.0f});
        AddBox(crate, {1.0f, 1.0f, 1.0f});
        Rigidbody& body = AddBody(crate);
        // Without angular drag the spin keeps its rate: 10 rad/s over 0.2 s is 2 rad, about 115
        // degrees. That is well above the 30 degrees asked for and short of the half turn where
        // the angle between two rotations starts to shrink.
        body.SetAngularDrag(0.0f);
        body.SetConstraints(freeze.constraints);
        freeze.push(body);
        Frames(10);
        // Ten steps of gravity: 9.81 * 0.02^2 * (1 + 2 + ... + 10) = 0.216 m.
        const glm::vec3 moved = crate.transform().position() - glm::vec3(0.0f, 10.0f, 0.0f);
        EXPECT_NEAR(moved.x, freeze.expectedMove.x, 0.02f) << freeze.name;
        EXPECT_NEAR(moved.y, freeze.expectedMove.y, 0.02f) << freeze.name;
        EXPECT_NEAR(moved.z, freeze.expectedMove.z, 0.02f) << freeze.name;
        const float turned =
            engine::AngleBetween(crate.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (freeze.expectSpin) {
            EXPECT_GT(turned, 30.0f) << freeze.name;
        } else {
            EXPECT_NEAR(turned, 0.0f, 0.01f) << freeze.name;
        }
        crate.SetActive(false);
    }
}

TEST_F(PhysicsTest, DragTakesTheSameShareOfSpeedEveryStep) {
    GameObject& puck = Place("puck", {0.0f, 0.0f, 0.0f});
    AddSphere(puck, 0.5f);
    Rigidbody& body = AddBody(puck, 1.0f, false);
    body.SetDrag(1.0f);
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(body.velocity().x, 10.0f / 1.02f, 1e-3f);
    Frames(49);
    EXPECT_NEAR(body.velocity().x, 10.0f / std::pow(1.02f, 50.0f), 1e-2f);
}

// ---- bodies made at run time
// ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, APieceOfAVehicleGainsABodyAndAHullThenFallsFreeOfItsParent) {
    Ground();
    // Set before the collider is added, since the test expects the hull to be in the world
    // straight away. Objects other than the turret get no points.
    physics().SetMeshSource([](const GameObject& object) {
        return object.name() == "turret" ? CubePoints(0.5f) : std::vector<glm::vec3>{};
    });
    // Given neither a collider nor a body, so it stays at its height while the turret falls away
    // from it.
    GameObject& tank = Place("tank", {0.0f, 5.0f, 0.0f});
    GameObject& turret = runtime.CreateObject("turret", &tank.transform());
    turret.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Frames(1);

    auto& body = turret.AddComponent<Rigidbody>();
    body.SetMass(20000.0f);
    body.SetAngularDrag(0.5f);
    body.SetDrag(1.0f);
    auto& hull = turret.AddComponent<engine::MeshCollider>();
    // Detaching has to keep the world position: 5 m for the tank plus the local 1 m gives the 6 m
    // checked below.
    turret.transform().SetParent(nullptr);
    EXPECT_TRUE(hull.isInWorld());
    EXPECT_EQ(hull.attachedRigidbody(), &body);
    EXPECT_EQ(turret.transform().position(), glm::vec3(0.0f, 6.0f, 0.0f));

    // Five seconds. The 5.5 m fall takes roughly 1.3 s under this drag, which leaves the rest for
    // the turret to settle and fall asleep.
    Frames(250);
    // Resting on the ground on its lower face (the hull is rounded by 1 cm).
    EXPECT_NEAR(turret.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(turret.transform().position().x, 0.0f, 0.01f);
    EXPECT_EQ(tank.transform().position(), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(PhysicsTest, ABodyMovedByABehaviourJumpsThereAndKeepsItsVelocity) {
    GameObject& ball = Place("ball", {0.0f, 0.0f, 0.0f});
    AddSphere(ball, 0.5f);
    Rigidbody& body = AddBody(ball, 1.0f, false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Frames(1);
    // Written to the transform between frames, as a behaviour would. The next step has to start
    // from here and still apply the 1 m/s, so x ends at 0 + 1 * 0.02 = 0.02.
    ball.transform().SetPosition({0.0f, 20.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-4f);
    // A single step of gravity would lower the ball by about 0.004 m, far outside this tolerance,
    // so the check relies on the body being made without gravity.
    EXPECT_NEAR(ball.transform().position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

}  // namespace

// Random ranges, noise and the rotation helpers the game's motion relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/game_math.h"
#include "engine/base/perlin_noise.h"
#include "engine/base/random.h"

namespace {

// These tests pin down the numeric contracts of the random generator, Perlin noise, Euler and look
// rotations, and the movement and smoothing helpers. Ranges are checked by drawing many values
// from fixed seeds or sampling a grid, which keeps runs repeatable. Rotations are compared by
// where they take the world axes, and the stepping helpers by small worked cases.
TEST(Random, IntegerRangesExcludeTheirMaximumAndFloatRangesIncludeBothEnds) {
    engine::Random random(42);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i)
        seen.insert(random.Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range returns its minimum instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
    // Both start at the opposite end of the range, so the first draws replace them.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(Random, EqualSeedsReplayEqualSequences) {
    engine::Random a(7);
    engine::Random b(7);
    engine::Random c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t fromA = a.NextBits();
        EXPECT_EQ(fromA, b.NextBits());
        // One differing draw is enough: two seeds may agree on single values without sharing a
        // sequence.
        differs = differs || fromA != c.NextBits();
    }
    EXPECT_TRUE(differs);
}

TEST(PerlinNoise, StaysWithinZeroAndOneAndIsSmooth) {
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // x runs from -10 to about 17.3, so negative coordinates and the crossing at zero are
            // covered too.
            const float x = i * 0.137f - 10.0f;
            const float y = j * 0.071f + 3.0f;
            const float value = engine::PerlinNoise(x, y);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            // A step of 0.001 may change the value by less than 0.01, which catches jumps at cell
            // borders.
            ASSERT_LT(std::abs(value - engine::PerlinNoise(x + 0.001f, y)), 0.01f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    // Gradient noise is zero at whole-number coordinates, which lands on 0.5 once mapped to the
    // range 0 to 1.
    EXPECT_FLOAT_EQ(engine::PerlinNoise(3.0f, 4.0f), 0.5f);
}

TEST(GameMath, EulerAnglesRoundTripInTheGamesOrder) {
    // The cases include angles past 180 degrees and a pitch of 89, close to the pole where yaw and
    // roll merge.
    const glm::vec3 cases[] = {{0, 90, 0}, {30, 45, 10}, {350, 200, 5}, {0, 0, 270}, {89, 10, 0}};
    for (const glm::vec3& euler : cases) {
        const glm::quat original = engine::EulerToRotation(euler);
        const glm::quat again = engine::EulerToRotation(engine::RotationToEuler(original));
        // Different angles, and quaternions of opposite sign, can describe the same rotation, so
        // the effect on two perpendicular axes is compared; together they fix the rotation fully.
        for (const glm::vec3& axis : {engine::kWorldForward, engine::kWorldUp}) {
            EXPECT_LT(glm::length(original * axis - again * axis), 1e-4f)
                << euler.x << " " << euler.y << " " << euler.z;
        }
    }
    // A quarter turn about Y takes forward to the right.
    const glm::vec3 turned = engine::EulerToRotation({0, 90, 0}) * engine::kWorldForward;
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    // Pitching down 90 degrees looks at the ground.
    const glm::vec3 down = engine::EulerToRotation({90, 0, 0}) * engine::kWorldForward;
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
}

TEST(GameMath, LookRotationFacesItsTargetWithUpKeptUp) {
    const glm::quat look = engine::LookRotation({1, 0, 1});
    const glm::vec3 forward = look * engine::kWorldForward;
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-5f);
    EXPECT_GT((look * engine::kWorldUp).y, 0.99f);
    // Straight down is parallel to the up axis, so up cannot help to choose the roll; the facing
    // must still come out right.
    const glm::quat straightDown = engine::LookRotation({0, -1, 0});
    EXPECT_NEAR((straightDown * engine::kWorldForward).y, -1.0f, 1e-5f);
    // A zero direction has no facing and gives the identity, written with w first.
    EXPECT_EQ(engine::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(GameMath, MovesAndSmoothingNeverOvershoot) {
    EXPECT_EQ(engine::MoveTowards(glm::vec3(0), glm::vec3(1, 0, 0), 5.0f), glm::vec3(1, 0, 0));
    EXPECT_NEAR(engine::MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 2.0f).x, 2.0f, 1e-6f);
    // The short way across 360 is +20, not -340. Halfway along it LerpAngle gives 350 + 10 = 360,
    // which is not wrapped to 0, and MoveTowardsAngle goes down from 10 to 5.
    EXPECT_FLOAT_EQ(engine::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(engine::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(engine::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The velocity is passed back in on each step and must persist between calls. 200 steps of
        // 1/60 s make about 3.3 s, some eleven smoothing times, enough to settle within 0.01.
        value = engine::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
    const glm::quat halfway = engine::Slerp(glm::quat(1, 0, 0, 0), engine::EulerToRotation({0, 90, 0}), 0.5f);
    EXPECT_NEAR(engine::RotationToEuler(halfway).y, 45.0f, 1e-3f);
}

}  // namespace

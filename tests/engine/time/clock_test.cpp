// The frame clock's promises: fixed steps follow game time, a long frame never turns into a burst of
// catch-up, and the time a step sees is the time of that step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/clock.h"

namespace {

using engine::Clock;

struct ClockCase {
    std::string what;
    float timeScale;
    std::vector<float> frames;  // unscaled seconds of each frame
    std::vector<int> steps;     // fixed steps due in each frame
    double gameTime;            // game seconds after the last frame
    double unscaledTime;
};

TEST(Clock, FixedStepsFollowGameTimeWithinTheirBudget) {
    const float capped = Clock::kMaximumDeltaTime;
    const std::vector<ClockCase> cases = {
        {"a step every 0.02 s of game time", 1.0f, {0.01f, 0.01f, 0.01f, 0.03f}, {0, 1, 0, 2}, 0.06, 0.06},
        {"half speed needs twice the frames", 0.5f, {0.02f, 0.02f, 0.04f}, {0, 1, 1}, 0.04, 0.08},
        {"five steps at most; the rest of the budget is dropped, not owed",
         1.0f,
         {0.2f, 0.0f, 0.0f},
         {5, 1, 0},
         0.2,
         0.2},
        {"a stall counts as the longest frame", 1.0f, {5.0f, 0.0f}, {5, 1}, capped, 5.0},
        {"the pause scale holds the steps",
         0.00001f,
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0},
         3 * capped * 0.00001,
         1.5},
        {"a frame that ran backwards counts as none", 1.0f, {-0.5f, 0.02f}, {0, 1}, 0.02, 0.02},
    };
    for (const ClockCase& c : cases) {
        Clock clock;
        clock.SetTimeScale(c.timeScale);
        std::vector<int> steps;
        for (float frame : c.frames) {
            clock.BeginFrame(frame);
            steps.push_back(clock.TakeFixedSteps());
        }
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_NEAR(clock.preciseTime(), c.gameTime, 1e-6) << c.what;
        EXPECT_NEAR(clock.preciseUnscaledTime(), c.unscaledTime, 1e-6) << c.what;
        EXPECT_EQ(clock.frameCount(), static_cast<long long>(c.frames.size())) << c.what;
    }
}

TEST(Clock, EachFixedStepSeesItsOwnTimeAndTheFixedDelta) {
    Clock clock;
    clock.BeginFrame(0.05f);
    clock.TakeFixedSteps();
    clock.BeginFrame(0.05f);
    ASSERT_EQ(clock.TakeFixedSteps(), 3);  // 0.1 s of game time holds five steps, two of them last frame
    std::vector<float> seen;
    for (int step = 0; step < 3; ++step) {
        clock.BeginFixedStep(step);
        EXPECT_FLOAT_EQ(clock.deltaTime(), clock.fixedDeltaTime());
        seen.push_back(clock.time());
        clock.EndFixedStep();
    }
    for (int step = 0; step < 3; ++step)
        EXPECT_NEAR(seen[step], 0.06f + 0.02f * step, 1e-6f) << step;
    EXPECT_FLOAT_EQ(clock.time(), 0.1f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
}

}  // namespace

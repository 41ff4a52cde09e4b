/*
 * Turns real frame lengths into scaled game time and a backlog of fixed steps. BeginFrame adds to
 * the backlog, TakeFixedSteps spends it, and BeginFixedStep places each step on the timeline.
 */
#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = std::max(0.0f, unscaledSeconds);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = std::min(unscaledDeltaTime_, kMaximumDeltaTime) * timeScale_;
    // Taken before both additions below: with time_ at 1.00 and 0.01 left over, the base is 0.99
    // and step 0 lands on 1.01.
    fixedBase_ = time_ - accumulator_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
}

int Clock::TakeFixedSteps() {
    int steps = 0;
    while (accumulator_ + 1e-9 >= fixedDeltaTime_ && steps < kMaxFixedSteps) {
        accumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // Time beyond the step budget is dropped rather than owed to later frames.
    if (steps == kMaxFixedSteps) accumulator_ = std::min<double>(accumulator_, fixedDeltaTime_);
    return steps;
}

void Clock::BeginFixedStep(int index) {
    inFixedStep_ = true;
    fixedTime_ = fixedBase_ + static_cast<double>(index + 1) * fixedDeltaTime_;
}

void Clock::EndFixedStep() {
    inFixedStep_ = false;
}

}  // namespace engine

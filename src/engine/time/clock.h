#pragma once
// The frame clock. Game time is unscaled time times the time scale; the game pauses at a tiny scale, not 0,
// so that everything measured on game time merely stretches.

namespace engine {

class Clock {
  public:
    /// Game seconds since start, scaled. During a fixed step: the time of that step.
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    /// Scaled seconds of this frame; during a fixed step, fixedDeltaTime.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    /// Seconds per fixed step (default 0.02); values that are not positive are ignored.
    void SetFixedDeltaTime(float seconds) {
        if (seconds > 0.0f) fixedDeltaTime_ = seconds;
    }
    float timeScale() const { return timeScale_; }
    /// Negative scales are clamped to 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Scaled seconds since the current scene was loaded.
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - sceneLoadTime_); }
    /// Frames begun since start; the first frame is 1.
    long long frameCount() const { return frameCount_; }
    double preciseTime() const { return time_; }
    double preciseUnscaledTime() const { return unscaledTime_; }

    /// Starts a frame that lasted `unscaledSeconds` of real (or fixed headless) time.
    void BeginFrame(float unscaledSeconds);
    /// How many fixed steps are due this frame (at most kMaxFixedSteps); consumes them from the accumulator.
    int TakeFixedSteps();
    void BeginFixedStep(int index);
    void EndFixedStep();
    void MarkSceneLoaded() { sceneLoadTime_ = time_; }

    static constexpr int kMaxFixedSteps = 5;
    // A frame longer than this counts as this long, so a stall never turns into a burst of catch-up.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedBase_ = 0.0;
    double accumulator_ = 0.0;
    double sceneLoadTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine

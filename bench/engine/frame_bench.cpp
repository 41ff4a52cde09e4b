// Frame cost of the object model and the scheduler.
#include <benchmark/benchmark.h>

#include "engine/runtime/runtime.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    void Update() override { angle += 0.5f; }
    float angle = 0.0f;
};

class Stepper : public engine::Behaviour {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

class Idle : public engine::Behaviour {};

class Caller : public engine::Behaviour {
public:
    void Ping() { ++pings; }
    engine::Routine Loop() {
        for (;;) {
            ++resumes;
            co_await engine::NextFrame();
        }
    }
    int pings = 0;
    int resumes = 0;
};

void BM_FrameWithHooks(benchmark::State& state) {
    engine::Runtime runtime;
    const int idle = static_cast<int>(state.range(0));
    for (int i = 0; i < 10000; ++i) runtime.CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) runtime.CreateObject("stepper").AddComponent<Stepper>();
    for (int i = 0; i < idle; ++i) runtime.CreateObject("idle").AddComponent<Idle>();
    runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        // 0.02 s frames: exactly one fixed step each.
        runtime.Frame(0.02f);
    }
    state.SetLabel("10000 Update + 1000 FixedUpdate + " + std::to_string(idle) + " idle behaviours");
}
BENCHMARK(BM_FrameWithHooks)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_DelayedCall(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.registry().Class<Caller>("Caller").Method("Ping", &Caller::Ping);
    auto& caller = runtime.CreateObject("caller").AddComponent<Caller>();
    constexpr int kCallsPerFrame = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kCallsPerFrame; ++i) caller.Invoke("Ping", 0.0f);
        runtime.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerFrame);
}
BENCHMARK(BM_DelayedCall)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    engine::Runtime runtime;
    constexpr int kRoutines = 1000;
    auto& caller = runtime.CreateObject("caller").AddComponent<Caller>();
    runtime.Frame(1.0f / 60.0f);
    for (int i = 0; i < kRoutines; ++i) caller.StartRoutine(caller.Loop());
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace

// Frame cost of the object model and the scheduler.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"

namespace {

// Does next to nothing in its hook, so the frame time is mostly the cost of reaching it.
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

// Overrides no hook. Comparing the runs with 0 and 50000 of these shows what a behaviour costs a
// frame merely by existing.
class Idle : public engine::Behaviour {};

class Caller : public engine::Behaviour {
  public:
    void Ping() { ++pings; }
    // Never finishes: it counts a resume, then suspends until the next frame, so a started routine
    // gives the scheduler one resume per frame for as long as the benchmark runs.
    engine::Routine Loop() {
        for (;;) {
            ++resumes;
            co_await engine::NextFrame();
        }
    }
    int pings = 0;
    int resumes = 0;
};

// The hooked behaviours stay at a fixed number and only the idle ones vary with the argument, so a
// difference between the two results comes from the idle ones.
void BM_FrameWithHooks(benchmark::State& state) {
    engine::Runtime runtime;
    const int idle = static_cast<int>(state.range(0));
    for (int i = 0; i < 10000; ++i)
        runtime.CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i)
        runtime.CreateObject("stepper").AddComponent<Stepper>();
    for (int i = 0; i < idle; ++i)
        runtime.CreateObject("idle").AddComponent<Idle>();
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
    // Invoke is given the method as a string, so "Ping" has to be registered under that name
    // first.
    runtime.registry().Class<Caller>("Caller").Method("Ping", &Caller::Ping);
    auto& caller = runtime.CreateObject("caller").AddComponent<Caller>();
    constexpr int kCallsPerFrame = 1000;
    for (auto _ : state) {
        // Queues 1000 calls with no delay and then runs a frame, both inside the timed part, so an
        // item's cost includes queueing as well as dispatch.
        for (int i = 0; i < kCallsPerFrame; ++i)
            caller.Invoke("Ping", 0.0f);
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
    // All routines belong to one behaviour and start before timing, so the loop below measures
    // resuming them, not creating them.
    for (int i = 0; i < kRoutines; ++i)
        caller.StartRoutine(caller.Loop());
    for (auto _ : state)
        runtime.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A scene file of 2,000 objects in groups of ten, each with a behaviour whose fields come from data.
class Waypoint : public engine::Behaviour {
  public:
    float speed = 0.0f;
    int order = 0;
    engine::Ref<engine::GameObject> next;
};

// Writes a catalogue and a scene file to a temporary directory, then times loading that scene
// again and again. The library may call this function several times while it settles on an
// iteration count, so each call writes its files afresh and removes them at the end.
void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / "valkoreth-bench-scene";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "catalogue.json")
        << R"({"scenes": [{"index": 0, "name": "Big", "file": "big.json"}]})";
    std::string scene = "[";
    // 200 groups of one parent and nine children make the 2,000 objects. Only the children carry a
    // Waypoint, so a load fills in 1,800 of them.
    for (int group = 0; group < 200; ++group) {
        scene +=
            std::string(group ? "," : "") + R"({"name": "G)" + std::to_string(group) + R"(", "children": [)";
        for (int i = 0; i < 9; ++i) {
            // The "next" paths form a ring among siblings: P0 names P1, and P8 names P0 since (8 +
            // 1) % 9 is 0. P0 to P7 refer to an object that comes later in the file.
            scene += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                     R"(", "position": [)" + std::to_string(i) +
                     R"(, 0, 1], "components": [{"class": "Waypoint", "fields": {"speed": 2.5, "order": )" +
                     std::to_string(i) + R"(, "next": "../P)" + std::to_string((i + 1) % 9) + R"("}}]})";
        }
        scene += "]}";
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the runtime reads the file.
    std::ofstream(assets / "scenes" / "big.json") << scene << "]";
    engine::Runtime runtime(engine::RuntimeOptions{1, assets});
    runtime.registry()
        .Class<Waypoint>("Waypoint")
        .Field("speed", &Waypoint::speed)
        .Field("order", &Waypoint::order)
        .Field("next", &Waypoint::next);
    // A non-empty result means the catalogue failed to load. Skipping here, before the loop
    // starts, also keeps its body from running, so the FindScene result is not dereferenced.
    if (!runtime.scenes().LoadCatalogue().empty()) state.SkipWithError("catalogue");
    for (auto _ : state) {
        engine::LoadError error;
        if (!runtime.scenes().LoadScene(*runtime.scenes().FindScene(0), error, true))
            state.SkipWithError("load");
    }
    // Taken after the loop so that the label gives the size of the world as loaded.
    state.SetLabel(std::to_string(runtime.world().objectCount()) + " objects");
    fs::remove_all(assets);
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

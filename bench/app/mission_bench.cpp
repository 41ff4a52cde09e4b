// Missions headless: how long it takes from a fresh runtime to the first frame of the first mission, and what
// a frame costs while the built-in pilot plays a mission (the pilot's look at the scene and its touches, and
// the frame they drive: aiming, gunfire, bullets, hits), with the peak memory of the process. The frame is
// measured in the first mission and in the final assault, the most crowded one.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <filesystem>
#include <memory>

#include "app/autopilot.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kFirstMission = 3;
constexpr int kFinalAssault = 27;
// Past the intro flight and the briefing, into the first fight.
constexpr int kWarmUpFrames = 30 * 40;

double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// A runtime with every game class and the mission at `buildIndex` loaded; empty when it does not load.
std::unique_ptr<engine::Runtime> OpenMission(int buildIndex) {
    auto runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{1, std::filesystem::path(VALKORETH_SOURCE_ASSETS)});
    RegisterGameClasses(runtime->registry());
    engine::Scenes& scenes = runtime->scenes();
    if (!scenes.LoadCatalogue().empty()) return nullptr;
    const engine::SceneEntry* entry = scenes.FindScene(buildIndex);
    engine::LoadError error;
    if (!entry || !scenes.LoadScene(*entry, error, /*switchNow=*/true)) return nullptr;
    runtime->Frame(kFrameSeconds);
    return runtime;
}

void BM_MissionStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (!OpenMission(kFirstMission)) {
            state.SkipWithError("mission 0 does not load");
            return;
        }
    }
}
BENCHMARK(BM_MissionStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MissionFrameWithPilot(benchmark::State& state) {
    std::unique_ptr<engine::Runtime> runtime = OpenMission(static_cast<int>(state.range(0)));
    if (!runtime) {
        state.SkipWithError("the mission does not load");
        return;
    }
    Autopilot pilot(*runtime);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        pilot.Step();
        runtime->Frame(kFrameSeconds);
    }
    const int killsBefore = GameManager::Total_Kills;
    for (auto _ : state) {
        pilot.Step();
        runtime->Frame(kFrameSeconds);
    }
    state.counters["kills"] = GameManager::Total_Kills - killsBefore;
    state.counters["peakMemoryMiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_MissionFrameWithPilot)
    ->Arg(kFirstMission)
    ->Arg(kFinalAssault)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);

}  // namespace

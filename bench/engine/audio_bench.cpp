// Cost of sound: synthesizing clips the first time a scene names them (scene loads pay it), and the per-frame
// bookkeeping of many playing sources.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::AudioClipLibrary;

// Each clip from a fresh library, so every iteration pays the whole synthesis: BM_SynthesizeClip/<name>.
void BM_SynthesizeClip(benchmark::State& state, const std::string& name) {
    for (auto _ : state) {
        const AudioClipLibrary library;
        benchmark::DoNotOptimize(library.Find(name));
    }
}
const bool kEveryClipRegistered = [] {
    for (const std::string& name : AudioClipLibrary::Names()) {
        benchmark::RegisterBenchmark(("BM_SynthesizeClip/" + name).c_str(), BM_SynthesizeClip, name)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void BM_SynthesizeEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        const AudioClipLibrary library;
        for (const std::string& name : AudioClipLibrary::Names())
            benchmark::DoNotOptimize(library.Find(name));
    }
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond);

// One frame's bookkeeping with N looping sources playing, on the silent backend.
void BM_AudioBookkeeping(benchmark::State& state) {
    engine::Runtime runtime;
    const engine::AudioClip loop = runtime.audio().clips().Find("tank_engine_loop");
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = runtime.CreateObject("Speaker").AddComponent<engine::AudioSource>();
        source.clip = loop;
        source.loop = true;
        source.Play();
    }
    for (auto _ : state)
        runtime.audio().Advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioBookkeeping)->Arg(16)->Arg(128);

}  // namespace

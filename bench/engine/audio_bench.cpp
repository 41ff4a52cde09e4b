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

void BM_SynthesizeClip(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        const AudioClipLibrary library;
        benchmark::DoNotOptimize(library.Find(name));
    }
}
BENCHMARK_CAPTURE(BM_SynthesizeClip, machine_gun_shot, "machine_gun_shot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, explosion_large, "explosion_large")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, heli_rotor_loop, "heli_rotor_loop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, music_menu, "music_menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, music_play, "music_play")->Unit(benchmark::kMillisecond);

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

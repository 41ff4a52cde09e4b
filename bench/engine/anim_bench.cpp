// Frame cost of animation: keyed transform clips, colour curves set through the registry, and procedural walk
// cycles, on as many objects as a crowded mission holds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Only carries a colour, so the curves of BM_AnimationColourCurves have a field to write through
// the registry.
class Swatch : public engine::Behaviour {
  public:
    glm::vec4 color{1.0f};
};

// Runs the clip text through the same field codec the registry types use. A refused clip throws
// with the codec's message instead of returning what was read so far, so a typo in a benchmark's
// JSON can't end up as a fast result for half a clip.
std::vector<engine::AnimationClip> Decode(engine::Runtime& runtime, const char* text) {
    // The context carries the reason for a failure out of the codec, so it has to outlive the call
    // below.
    engine::DecodeContext context(runtime);
    std::vector<engine::AnimationClip> clips;
    if (!engine::FieldCodec<std::vector<engine::AnimationClip>>::Decode(engine::Json::parse(text), clips,
                                                                        context)) {
        throw std::runtime_error(context.error);
    }
    return clips;
}

// Each object bobs, turns and pulses its two children on a looping clip with an event once a second.
void BM_AnimationTransformClips(benchmark::State& state) {
    engine::Runtime runtime;
    // The paths "Head" and "Gun" must match the names of the children created in the loop below;
    // the curve without a path is for the object itself. The clip loops, so the work does not run
    // out however many frames the library decides to time.
    const auto clips = Decode(runtime, R"([{"name": "Idle", "wrapMode": "loop", "length": 1,
        "curves": [
          {"property": "localPosition", "interpolation": "smooth",
           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.2, 0]}, {"time": 1, "value": [0, 0, 0]}]},
          {"path": "Head", "property": "localEulerAngles",
           "keys": [{"time": 0, "value": [0, -20, 0]}, {"time": 1, "value": [0, 20, 0]}]},
          {"path": "Gun", "property": "localScale",
           "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.1, "value": [1.1, 1.1, 1.1]}, {"time": 1, "value": [1, 1, 1]}]}],
        "events": [{"time": 0.5, "function": "Nobody"}]}])");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.CreateObject("Soldier" + std::to_string(i));
        runtime.CreateObject("Head", &object.transform());
        runtime.CreateObject("Gun", &object.transform());
        auto& animation = object.AddComponent<engine::Animation>();
        // The JSON is parsed once, before the loop, and the result assigned to each object, so
        // parsing cost does not grow with the object count.
        animation.clips = clips;
        animation.Play("Idle");
    }
    // One frame goes by untimed, which keeps the first frame after creation out of the measured
    // ones.
    runtime.Frame(kFrame);
    for (auto _ : state)
        runtime.Frame(kFrame);
    // Counts one item per object per frame, so the rates for 100 and 1000 objects can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(std::to_string(count) + " objects, 3 transform curves each");
}
BENCHMARK(BM_AnimationTransformClips)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// UI fades: a colour and an alpha curve per element, both set on a registered field by name.
void BM_AnimationColourCurves(benchmark::State& state) {
    engine::Runtime runtime;
    // The clip names its target as "color", so this name has to match the curve's property, and
    // the field has to be registered before the frames that play the clip.
    runtime.registry().Class<Swatch>("Swatch").Field("color", &Swatch::color);
    // With pingPong the fade runs back and forth between its keys at 0 and 1 second, so there are
    // still values to set after the first second of frames.
    const auto clips = Decode(runtime, R"([{"name": "Fade", "wrapMode": "pingPong",
        "curves": [
          {"property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]},
          {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]}])");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.CreateObject("Icon" + std::to_string(i));
        object.AddComponent<Swatch>();
        auto& animation = object.AddComponent<engine::Animation>();
        animation.clips = clips;
        animation.Play("Fade");
    }
    runtime.Frame(kFrame);
    for (auto _ : state)
        runtime.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(std::to_string(count) + " elements, colour + alpha");
}
BENCHMARK(BM_AnimationColourCurves)->Arg(100)->Unit(benchmark::kMicrosecond);

// Walking soldiers: four swinging limbs each, gated on "Fire", at a per-soldier playback speed.
void BM_AnimatorWalkCycles(benchmark::State& state) {
    engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.CreateObject("Soldier" + std::to_string(i));
        auto& animator = object.AddComponent<engine::Animator>();
        // Each name serves twice, as the child's name and as the motion's path, which is how a
        // motion finds its limb.
        for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"}) {
            runtime.CreateObject(limb, &object.transform());
            engine::ProceduralMotion swing;
            swing.path = limb;
            // The fourth character is the side: "LegL" and "ArmL" get phase 0, "LegR" and "ArmR"
            // get 180, half a cycle apart. A new limb name needs at least four characters with the
            // side at index 3.
            swing.phase = (limb[3] == 'L') ? 0.0f : 180.0f;
            swing.whileBool = "Fire";
            swing.whileValue = false;
            animator.motions.push_back(swing);
        }
        // Speeds cycle through 1.0, 1.5 and 2.0 (soldier 4 gets 1.5), so the soldiers do not all
        // swing in step.
        animator.speed = 1.0f + static_cast<float>(i % 3) * 0.5f;
    }
    runtime.Frame(kFrame);
    for (auto _ : state)
        runtime.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(std::to_string(count) + " soldiers, 4 limbs each");
}
BENCHMARK(BM_AnimatorWalkCycles)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

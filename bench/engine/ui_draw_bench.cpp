// Cost of drawing the HUD's pieces over a cleared 1280x720 view on whatever GL the machine has (Mesa's
// llvmpipe here), one piece per run, then all of them, and of the frame without any UI to subtract. A
// software rasterizer pays per pixel blended and per draw call, so the full-screen scope frame, the top panel
// and the forty markers weigh most. Counters: fps, draw calls.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_display.h"
#include "engine/base/game_math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"

namespace {

using namespace engine;

using bench::BenchDisplay;
using bench::kScreen;

UiQuad Quad(glm::vec2 min, glm::vec2 max, const char* sprite, glm::vec4 color = glm::vec4(1.0f)) {
    UiQuad quad;
    quad.min = min;
    quad.max = max;
    quad.sprite = sprite;
    quad.color = color;
    return quad;
}

UiText Text(std::string line, glm::vec2 min, glm::vec2 max, float size) {
    UiText text;
    text.text = std::move(line);
    text.min = min;
    text.max = max;
    text.pixelSize = size;
    text.alignment = static_cast<int>(UiTextAlignment::MiddleCenter);
    text.bold = true;
    return text;
}

void NoUi(UiBatch&) {}

void ScopeFrame(UiBatch& ui) {
    ui.AddQuad(Quad({0.0f, 0.0f}, {1280.0f, 720.0f}, "scope_mg"));
}

void TopPanel(UiBatch& ui) {
    ui.AddQuad(Quad({0.0f, 0.0f}, {1280.0f, 56.0f}, "panel", {0.0f, 0.0f, 0.0f, 0.45f}));
}

// Four weapon buttons, each with its icon and a reload ring filled a quarter more than the last.
void WeaponButtons(UiBatch& ui) {
    const char* icons[] = {"icon_gun", "icon_missile", "icon_rocket", "icon_lockon"};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at(1180.0f, 200.0f + 110.0f * static_cast<float>(i));
        ui.AddQuad(Quad(at - 45.0f, at + 45.0f, "button_circle", {1.0f, 1.0f, 1.0f, 0.8f}));
        ui.AddQuad(Quad(at - 28.0f, at + 28.0f, icons[i]));
        UiQuad ring = Quad(at - 45.0f, at + 45.0f, "", {1.0f, 0.8f, 0.1f, 0.5f});
        ring.fillMethod = static_cast<int>(UiFillMethod::Radial360);
        ring.fillAmount = 0.25f * static_cast<float>(i + 1);
        ui.AddQuad(ring);
    }
}

// Forty unit markers with health bars.
void Markers(UiBatch& ui) {
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at(160.0f + 100.0f * static_cast<float>(i % 10),
                           200.0f + 100.0f * static_cast<float>(i / 10));
        ui.AddQuad(Quad(at - glm::vec2(12.0f, 34.0f), at + glm::vec2(12.0f, -10.0f), "marker_enemy",
                        {1.0f, 0.2f, 0.2f, 0.9f}));
        UiQuad fill =
            Quad(at + glm::vec2(-16.0f, -42.0f), at + glm::vec2(16.0f, -38.0f), "", {0.2f, 1.0f, 0.2f, 1.0f});
        fill.fillMethod = static_cast<int>(UiFillMethod::Horizontal);
        fill.fillAmount = 0.7f;
        ui.AddQuad(fill);
    }
}

void Texts(UiBatch& ui) {
    ui.AddText(Text("SCORE 12450", {20.0f, 8.0f}, {320.0f, 48.0f}, 26.0f));
    ui.AddText(Text("KILLS 7 / 10", {340.0f, 8.0f}, {640.0f, 48.0f}, 26.0f));
    ui.AddText(Text("$ 3200", {660.0f, 8.0f}, {940.0f, 48.0f}, 26.0f));
    ui.AddText(Text("02:41", {960.0f, 8.0f}, {1260.0f, 48.0f}, 26.0f));
    ui.AddText(Text("AMMO 180", {40.0f, 600.0f}, {340.0f, 636.0f}, 22.0f));
    ui.AddText(Text("Destroy the tank column before it reaches the bridge.", {340.0f, 660.0f},
                    {940.0f, 710.0f}, 18.0f));
}

// The pieces together in the order a mission draws them, with the crosshair under the scope.
void WholeHud(UiBatch& ui) {
    Markers(ui);
    ui.AddQuad(Quad({576.0f, 296.0f}, {704.0f, 424.0f}, "crosshair_mg_0"));
    ScopeFrame(ui);
    TopPanel(ui);
    WeaponButtons(ui);
    Texts(ui);
}

template <class Build>
void BM_DrawUi(benchmark::State& state, Build build) {
    Display* display = BenchDisplay();
    if (!display) {
        state.SkipWithError("no GL context");
        return;
    }
    Runtime runtime;
    runtime.input().SetScreenSize(kScreen);
    GameObject& eye = runtime.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 40.0f, 0.0f});
    eye.transform().SetRotation(LookRotation({0.0f, -1.0f, 0.0f}, kWorldForward));
    eye.AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
    std::string error;
    auto renderer = Renderer::Create(runtime, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    UiBatch ui;
    build(ui);
    // Upload the sprites and fill the glyph atlas first.
    runtime.Frame(1.0f / 60.0f);
    renderer->Render(kScreen, &ui);
    renderer->Finish();
    for (auto _ : state) {
        renderer->Render(kScreen, &ui);
        renderer->Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer->stats().drawCalls;
}

#define UI_DRAW_BENCHMARK(piece)               \
    BENCHMARK_CAPTURE(BM_DrawUi, piece, piece) \
        ->Unit(benchmark::kMillisecond)        \
        ->MinTime(2.0)                         \
        ->MeasureProcessCPUTime()              \
        ->UseRealTime()

UI_DRAW_BENCHMARK(NoUi);
UI_DRAW_BENCHMARK(ScopeFrame);
UI_DRAW_BENCHMARK(TopPanel);
UI_DRAW_BENCHMARK(WeaponButtons);
UI_DRAW_BENCHMARK(Markers);
UI_DRAW_BENCHMARK(Texts);
UI_DRAW_BENCHMARK(WholeHud);

}  // namespace

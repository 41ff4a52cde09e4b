// Cost of the UI each frame: laying out a full mission HUD and filling its drawing list, and the pointer
// tests the aiming camera asks for every touch.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// Builds a mission-like HUD out of engine objects, then times two uses of it: filling a drawing
// batch and testing a pointer position. Both benchmarks create their own runtime and call BuildHud
// once before the loop, so construction is not timed. The HUD does not change between iterations
// and no runtime frame is run, so the figures are for a still interface.
engine::GameObject& Element(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::GameObject& object = runtime.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors get the same point, so an element is tied to one spot of its parent instead of
    // being stretched between two.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object;
}

// About the size of a mission's HUD: weapon and view buttons with labels, gauges, 40 marker icons with health
// bars on a faded canvas, a challenge list of 20 rows behind a mask, and a hidden pause menu.
void BuildHud(engine::Runtime& runtime) {
    engine::GameObject& hud = runtime.CreateObject("Hud");
    hud.AddComponent<engine::Canvas>().sortingOrder = 1;
    // Two rows of six: button 7 is in column 1 of row 1, at (-190, 190) from its anchor. A step of
    // 110 leaves a gap of 10 between buttons 100 wide.
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& button =
            Element(runtime, hud, "Button" + std::to_string(i), {1, 0},
                    {-80.0f - 110.0f * (i % 6), 80.0f + 110.0f * (i / 6)}, {100, 100});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        Element(runtime, button, "Label", {0.5f, 0}, {0, 10}, {100, 24}).AddComponent<engine::Text>().text =
            "Weapon";
    }
    for (int i = 0; i < 4; ++i) {
        auto& gauge =
            Element(runtime, hud, "Gauge" + std::to_string(i), {0, 1}, {160, -40.0f - 30.0f * i}, {300, 20})
                .AddComponent<engine::Image>();
        gauge.fillMethod = engine::UiFillMethod::Horizontal;
        gauge.fillAmount = 0.6f;
    }
    // The list is 300 high and its content 1200, which is 20 rows at a step of 60, so only about
    // five rows' worth fits in the masked area.
    engine::GameObject& list = Element(runtime, hud, "Challenges", {0, 0.5f}, {200, 0}, {360, 300});
    list.AddComponent<engine::RectMask>();
    engine::GameObject& rows = Element(runtime, list, "Rows", {0.5f, 1}, {0, -600}, {360, 1200});
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& row =
            Element(runtime, rows, "Row", {0.5f, 1}, {0, -30.0f - 60.0f * i}, {340, 56});
        row.AddComponent<engine::Image>();
        Element(runtime, row, "Text", {0.5f, 0.5f}, {0, 0}, {320, 40}).AddComponent<engine::Text>().text =
            "Kill 5 tanks";
    }
    engine::GameObject& pause = Element(runtime, hud, "PauseMenu", {0.5f, 0.5f}, {0, 0}, {600, 400});
    pause.AddComponent<engine::Image>();
    for (int i = 0; i < 20; ++i)
        Element(runtime, pause, "Item", {0.5f, 0.5f}, {0, 0}, {100, 40}).AddComponent<engine::Image>();
    // Switched off only after its 20 items exist, so the hidden menu still adds objects to the
    // tree.
    pause.SetActive(false);

    engine::GameObject& markers = runtime.CreateObject("Markers");
    auto& canvas = markers.AddComponent<engine::Canvas>();
    // The markers have a canvas of their own that takes no input, and their images are not raycast
    // targets either.
    canvas.receivesInput = false;
    markers.AddComponent<engine::CanvasGroup>().alpha = 0.8f;
    // The height starts again after 30 icons: icon 29 is at (870, 580), icon 30 at (900, 0).
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& icon =
            Element(runtime, markers, "Icon", {0, 0},
                    {30.0f * static_cast<float>(i), 20.0f * static_cast<float>(i % 30)}, {32, 32});
        icon.AddComponent<engine::Image>().raycastTarget = false;
        auto& health =
            Element(runtime, icon, "Health", {0.5f, 1}, {0, 6}, {32, 4}).AddComponent<engine::Image>();
        health.fillMethod = engine::UiFillMethod::Horizontal;
        health.raycastTarget = false;
    }
}

void BM_UiFillBatchOfAFullHud(benchmark::State& state) {
    engine::Runtime runtime;
    BuildHud(runtime);
    // One batch serves the whole run and is cleared before each fill; without that the items would
    // pile up and later iterations would measure a growing list.
    engine::UiBatch batch;
    for (auto _ : state) {
        batch.Clear();
        runtime.ui().FillBatch(batch, {1280, 720});
        benchmark::DoNotOptimize(batch.items().data());
    }
    // Read after the loop, when the batch holds just the last fill, so this is the item count of a
    // single frame.
    state.counters["items"] = static_cast<double>(batch.items().size());
}
BENCHMARK(BM_UiFillBatchOfAFullHud);

void BM_UiPointerOverTest(benchmark::State& state) {
    engine::Runtime runtime;
    BuildHud(runtime);
    engine::UiSystem& ui = runtime.ui();
    bool over = false;
    for (auto _ : state) {
        // Over the battlefield: the worst case, every element is tried.
        over = ui.Raycast({640, 200}) != nullptr;
        // The result is not used otherwise, so this keeps the compiler from discarding the test.
        benchmark::DoNotOptimize(over);
    }
}
BENCHMARK(BM_UiPointerOverTest);

}  // namespace

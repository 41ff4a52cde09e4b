// Frame cost of the renderer at 1280x720 on whatever GL the machine has (Mesa's llvmpipe here): a drone's
// view of a battlefield with 2,000 units, smoke and fire, four flashes, the night-vision effect and a full
// HUD, by quality level and units in view (the arguments). Counters: fps (frames per second of wall time, GPU
// work included), the draw calls, units and triangles drawn; CPU time is that of all threads (a software
// rasterizer's included), which a machine busy with other work inflates less than wall time. Set
// VALKORETH_RENDER_BENCH_SHOT=PREFIX to save the last frame of each run as
// PREFIX_q<level>_u<units>[_drone].png, to look at it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "bench_display.h"
#include "engine/base/game_math.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural/terrain_field.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"

namespace {

using namespace engine;

using bench::BenchDisplay;
using bench::kScreen;

// The night-vision look as the game's effect drives it: "_Luminance" and "_LensRadius" on a material.
class BenchNightVision : public ImageEffect {
  public:
    BenchNightVision() {
        material_.SetVector("_Luminance", glm::vec4(0.16f));
        material_.SetFloat("_LensRadius", 0.622f);
    }
    const Material* EffectMaterial() override { return &material_; }

  private:
    Material material_{Shader::Find("NightVision")};
};

struct Battlefield {
    std::unique_ptr<Runtime> runtime;
    std::vector<Transform*> movers;
    UiBatch hud;
};

void AddParticles(Runtime& runtime, glm::vec3 position, bool fire) {
    GameObject& object = runtime.CreateObject(fire ? "Fire" : "Smoke");
    object.SetActive(false);
    object.transform().SetPosition(position);
    object.transform().SetRotation(LookRotation({0.0f, 1.0f, 0.0f}, kWorldForward));
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.rateOverTime = fire ? 40.0f : 25.0f;
    particles.startLifetime = fire ? glm::vec2(0.6f, 1.0f) : glm::vec2(2.0f, 3.0f);
    particles.startSpeed = fire ? glm::vec2(2.0f, 4.0f) : glm::vec2(1.5f, 3.0f);
    particles.startSize = fire ? glm::vec2(1.0f, 2.0f) : glm::vec2(2.0f, 4.0f);
    particles.startColor = fire ? glm::vec4(1.0f, 0.6f, 0.2f, 0.8f) : glm::vec4(0.45f, 0.45f, 0.45f, 0.5f);
    particles.colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    particles.sizeOverLifetime = {1.0f, 2.0f};
    if (!fire) particles.material = CreatePresetMaterial("smoke", runtime.renderScene());
    object.SetActive(true);
}

void BuildHud(RenderScene& scene, UiBatch& hud, const std::vector<glm::vec2>& markers) {
    (void)scene;
    auto quad = [&](glm::vec2 min, glm::vec2 max, glm::vec4 color, const char* sprite = "") {
        UiQuad q;
        q.min = min;
        q.max = max;
        q.color = color;
        q.sprite = sprite;
        hud.AddQuad(q);
        return q;
    };
    auto text = [&](std::string line, glm::vec2 min, glm::vec2 max, float size, int alignment) {
        UiText t;
        t.text = std::move(line);
        t.min = min;
        t.max = max;
        t.pixelSize = size;
        t.alignment = alignment;
        t.bold = true;
        hud.AddText(t);
    };
    // Markers over units: icon, health bar frame and fill.
    for (const glm::vec2& at : markers) {
        quad(at - glm::vec2(12.0f, 34.0f), at + glm::vec2(12.0f, -10.0f), glm::vec4(1.0f, 0.2f, 0.2f, 0.9f),
             "marker_enemy");
        quad(at + glm::vec2(-16.0f, -42.0f), at + glm::vec2(16.0f, -38.0f),
             glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
        UiQuad fill;
        fill.min = at + glm::vec2(-16.0f, -42.0f);
        fill.max = at + glm::vec2(16.0f, -38.0f);
        fill.color = glm::vec4(0.2f, 1.0f, 0.2f, 1.0f);
        fill.fillMethod = 1;
        fill.fillAmount = 0.7f;
        hud.AddQuad(fill);
    }
    // Crosshair and the scope frame.
    quad({576.0f, 296.0f}, {704.0f, 424.0f}, glm::vec4(1.0f), "crosshair_mg_0");
    quad({0.0f, 0.0f}, {1280.0f, 720.0f}, glm::vec4(1.0f), "scope_mg");
    // Top bar: score, kills, cash, timer; weapon buttons with icons and reload rings on the right.
    quad({0.0f, 0.0f}, {1280.0f, 56.0f}, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), "panel");
    text("SCORE 12450", {20.0f, 8.0f}, {320.0f, 48.0f}, 26.0f, 3);
    text("KILLS 7 / 10", {340.0f, 8.0f}, {640.0f, 48.0f}, 26.0f, 4);
    text("$ 3200", {660.0f, 8.0f}, {940.0f, 48.0f}, 26.0f, 4);
    text("02:41", {960.0f, 8.0f}, {1260.0f, 48.0f}, 26.0f, 5);
    const char* icons[] = {"icon_gun", "icon_missile", "icon_rocket", "icon_lockon"};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at(1180.0f, 200.0f + 110.0f * static_cast<float>(i));
        quad(at - 45.0f, at + 45.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f), "button_circle");
        quad(at - 28.0f, at + 28.0f, glm::vec4(1.0f), icons[i]);
        UiQuad ring;
        ring.min = at - 45.0f;
        ring.max = at + 45.0f;
        ring.color = glm::vec4(1.0f, 0.8f, 0.1f, 0.5f);
        ring.fillMethod = 3;
        ring.fillAmount = 0.25f * static_cast<float>(i + 1);
        hud.AddQuad(ring);
    }
    // Ammunition gauge, fire button, zoom and night-vision buttons, pause.
    quad({40.0f, 640.0f}, {340.0f, 670.0f}, glm::vec4(1.0f), "bar_background");
    UiQuad ammo;
    ammo.min = {40.0f, 640.0f};
    ammo.max = {340.0f, 670.0f};
    ammo.sprite = "bar_fill";
    ammo.fillMethod = 1;
    ammo.fillAmount = 0.6f;
    hud.AddQuad(ammo);
    text("AMMO 180", {40.0f, 600.0f}, {340.0f, 636.0f}, 22.0f, 6);
    quad({40.0f, 420.0f}, {180.0f, 560.0f}, glm::vec4(1.0f, 0.3f, 0.3f, 0.8f), "button_circle");
    text("FIRE", {40.0f, 420.0f}, {180.0f, 560.0f}, 28.0f, 4);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at(60.0f + 130.0f * static_cast<float>(i), 80.0f);
        quad(at, at + glm::vec2(110.0f, 44.0f), glm::vec4(1.0f), "button_rounded");
        text(i == 0 ? "ZOOM" : i == 1 ? "NIGHT" : "PAUSE", at, at + glm::vec2(110.0f, 44.0f), 20.0f, 4);
    }
    text("Destroy the tank column before it reaches the bridge.", {340.0f, 660.0f}, {940.0f, 710.0f}, 18.0f,
         7);
}

Battlefield BuildBattlefield(int quality, int units) {
    Battlefield field;
    field.runtime = std::make_unique<Runtime>();
    Runtime& runtime = *field.runtime;
    runtime.input().SetScreenSize(kScreen);
    runtime.platform().quality().SetLevel(quality);
    RenderScene& scene = runtime.renderScene();
    scene.settings().ambientLight = glm::vec4(0.45f, 0.47f, 0.5f, 1.0f);
    scene.settings().fog = true;
    scene.settings().fogDensity = 0.004f;

    TerrainSettings ground;
    ground.size = {400.0f, 400.0f};
    ground.resolution = 128;
    ground.height = [](float x, float z) { return 2.0f * std::sin(x * 0.03f) * std::cos(z * 0.025f); };
    ground.roads.push_back(TerrainRoad{{{-200.0f, -6.0f}, {0.0f, 4.0f}, {200.0f, -2.0f}}, 8.0f, 4.0f});
    ground.rivers.push_back(
        TerrainRiver{{{20.0f, -200.0f}, {35.0f, 0.0f}, {25.0f, 200.0f}}, 14.0f, 2.0f, 5.0f});
    const TerrainField terrain(ground);
    GameObject& land = runtime.CreateObject("Terrain");
    MeshRenderer& landRenderer = land.AddComponent<MeshRenderer>();
    landRenderer.mesh = Mesh::Create("terrain", terrain.BuildMesh());
    landRenderer.material = CreatePresetMaterial("terrain", scene);

    GameObject& sun = runtime.CreateObject("Sun");
    sun.transform().SetRotation(LookRotation(glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f))));
    Light& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 0.9f;

    // The drone's camera at its default height, looking down.
    GameObject& eye = runtime.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 40.0f, 0.0f});
    eye.transform().SetRotation(LookRotation({0.0f, -1.0f, 0.0f}, kWorldForward));
    Camera& camera = eye.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    eye.AddComponent<BenchNightVision>();

    // Units spread over the view: soldiers, rocket soldiers, tanks, jeeps, cars, ambulances, bombers.
    const char* kinds[] = {"soldier",        "soldier",  "soldier",   "rocket_soldier",
                           "friend_soldier", "civilian", "tank",      "friend_tank",
                           "jeep",           "car",      "ambulance", "bomber"};
    Random random(7);
    std::vector<glm::vec2> markers;
    for (int i = 0; i < units; ++i) {
        const char* kind = kinds[random.Range(0, static_cast<int>(std::size(kinds)))];
        const float x = random.Range(-46.0f, 46.0f);
        const float z = random.Range(-26.0f, 26.0f);
        GameObject& unit = runtime.CreateObject(kind);
        unit.transform().SetPosition({x, terrain.HeightAt(x, z), z});
        unit.transform().SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        MeshRenderer& renderer = unit.AddComponent<MeshRenderer>();
        renderer.mesh = scene.FindMesh(kind);
        if (i % 2 == 0) field.movers.push_back(&unit.transform());
        if (i < 40) markers.push_back(glm::vec2(camera.WorldToScreenPoint(unit.transform().position())));
    }
    // Burning wrecks: four fires and eight smoke columns.
    for (int i = 0; i < 12; ++i) {
        const glm::vec3 at(random.Range(-40.0f, 40.0f), 0.5f, random.Range(-22.0f, 22.0f));
        AddParticles(runtime, at, i % 3 == 0);
    }
    // Four flashes lit at once: muzzle fire and explosions.
    for (int i = 0; i < 4; ++i) {
        GameObject& flash = runtime.CreateObject("Flash");
        flash.transform().SetPosition({-30.0f + 20.0f * static_cast<float>(i), 3.0f, 5.0f});
        Light& point = flash.AddComponent<Light>();
        point.type = LightType::Point;
        point.color = glm::vec4(1.0f, 0.7f, 0.3f, 1.0f);
        point.intensity = 2.0f;
        point.range = 12.0f;
    }
    BuildHud(scene, field.hud, markers);
    return field;
}

void RenderFrames(benchmark::State& state, bool droneLook) {
    Display* display = BenchDisplay();
    if (!display) {
        state.SkipWithError("no GL context");
        return;
    }
    Battlefield field = BuildBattlefield(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Runtime& runtime = *field.runtime;
    if (droneLook) runtime.FindObject("Main Camera")->AddComponent<DroneCameraEffect>();
    std::string error;
    auto renderer = Renderer::Create(runtime, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Settle the particles and the GPU caches first.
    for (int i = 0; i < 120; ++i)
        runtime.Frame(1.0f / 60.0f);
    renderer->Render(kScreen, &field.hud);
    renderer->Finish();

    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        // Half the units walk, so their transforms change every frame as in play.
        const glm::vec3 step(0.02f * std::sin(t), 0.0f, 0.02f * std::cos(t));
        for (Transform* mover : field.movers)
            mover->SetPosition(mover->position() + step);
        runtime.Frame(1.0f / 60.0f);
        renderer->Render(kScreen, &field.hud);
        renderer->Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["particles"] = renderer->stats().particles;
    state.counters["drawn"] = renderer->stats().instances;
    state.counters["impostors"] = renderer->stats().impostors;
    state.counters["triangles"] = renderer->stats().triangles;
    state.SetLabel(renderer->description());
    if (const char* shot = std::getenv("VALKORETH_RENDER_BENCH_SHOT")) {
        const std::string file = std::string(shot) + "_q" + std::to_string(state.range(0)) + "_u" +
                                 std::to_string(state.range(1)) + (droneLook ? "_drone" : "") + ".png";
        if (!renderer->SaveScreenshot(file, &error)) spdlog::error("render bench: {}", error);
    }
}

void BM_RenderBattlefield(benchmark::State& state) {
    RenderFrames(state, false);
}
void BM_RenderBattlefieldWithDroneLook(benchmark::State& state) {
    RenderFrames(state, true);
}

// Args: the quality level (0 low, 1 medium, 2 high) and the number of units in view. 2,000 is the stress
// view; 300 is more than any mission puts on screen at once.
void ViewsToMeasure(benchmark::internal::Benchmark* benchmark) {
    for (int quality = 0; quality <= 2; ++quality)
        benchmark->Args({quality, 2000});
    for (int quality = 0; quality <= 2; ++quality)
        benchmark->Args({quality, 300});
}
BENCHMARK(BM_RenderBattlefield)
    ->Apply(ViewsToMeasure)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RenderBattlefieldWithDroneLook)
    ->Apply(ViewsToMeasure)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

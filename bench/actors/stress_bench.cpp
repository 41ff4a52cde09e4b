// Frame cost of a crowded mission: 1,000 walking soldiers and 100 tanks from the game's templates, each on a
// route of its own and with its marker and arrow, while the drone's machine gun fires into them. Headless
// (no rendering, as the tests and the autopilot run) and, where a GL context can be had, rendered at
// 1280x720. Set VALKORETH_STRESS_SHOT=FILE to save the last rendered frame as a PNG.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "actors/attack_aircraft.h"
#include "actors/crowd_ai.h"
#include "actors/enemy_ai.h"
#include "actors/freind_tank_ai.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "hud/map_manager.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{1280, 720};

// The game's templates and resources, beside a plain marker pair so that every unit gets its marker and arrow
// whether or not the HUD's own markers are there.
struct Assets {
    Assets() : dir(fs::temp_directory_path() / ("valkoreth-stress-" + std::to_string(::getpid()))) {
        const fs::path source = VALKORETH_SOURCE_ASSETS;
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        for (const auto& entry : fs::directory_iterator(source / "templates"))
            fs::create_symlink(entry.path(), dir / "templates" / entry.path().filename());
        fs::create_directory_symlink(source / "resources", dir / "resources");
        std::ofstream(dir / "templates" / "stress_marker.json") << R"({"name": "Marker",
            "components": [{"class": "RectTransform", "fields": {"sizeDelta": [24, 24]}}, {"class": "Image"},
                           {"class": "TargetIconItems", "fields": {"HealthBar": "/Marker/Bar"}}],
            "children": [{"name": "Bar", "components": [{"class": "RectTransform",
                          "fields": {"sizeDelta": [24, 4]}}, {"class": "Image"}]}]})";
        std::ofstream(dir / "templates" / "stress_arrow.json") << R"({"name": "Arrow",
            "components": [{"class": "RectTransform", "fields": {"sizeDelta": [20, 20]}}, {"class": "Image"}]})";
    }
    ~Assets() { fs::remove_all(dir); }
    fs::path dir;
};

Json MissionWith(const Json& units);

Json Point(float x, float z) {
    return Json::array({x, 0.0f, z});
}

// Soldiers in a 40 x 25 grid 5 m apart and tanks in a 10 x 10 grid 20 m apart, around the drone's view; each
// walks or drives a square of its own, round and round.
Json StressScene(int soldiers, int tanks) {
    Json units = Json::array();
    auto add = [&](const std::string& kind, int index, float x, float z, float side) {
        const std::string route = "Route" + std::to_string(index);
        units.push_back({{"template", "@" + kind},
                         {"name", kind + std::to_string(index)},
                         {"position", Point(x, z)},
                         {"fields", {{"EnemyAI", {{"PatrolPoint", "../" + route}, {"Loop", true}}}}}});
        Json points = Json::array();
        const float corners[4][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
        for (int c = 0; c < 4; ++c)
            points.push_back({{"name", "P" + std::to_string(c)},
                              {"position", Point(x + corners[c][0], z + corners[c][1])}});
        units.push_back({{"name", route}, {"children", points}});
    };
    for (int i = 0; i < soldiers; ++i)
        add("soldier", i, -100.0f + 5.0f * static_cast<float>(i % 40),
            -30.0f + 5.0f * static_cast<float>(i / 40), 12.0f);
    for (int i = 0; i < tanks; ++i)
        add("tank", soldiers + i, -100.0f + 20.0f * static_cast<float>(i % 10),
            30.0f + 20.0f * static_cast<float>(i / 10), 15.0f);
    return MissionWith(units);
}

// Everything else of the battlefield on top of the ground units: attack helicopters and jets hunting the
// friendly tanks, which drive routes of their own, and the market crowds with their bombers and the route
// vehicles, spread over the same ground.
Json BattlefieldScene(int helis, int jets, int friends, int civilians, int bombers, int movers) {
    Json scene = StressScene(1000, 100);
    Json& units = scene.back()["children"];
    auto route = [&](const std::string& name, std::vector<Json> points) {
        Json children = Json::array();
        for (size_t c = 0; c < points.size(); ++c)
            children.push_back({{"name", "P" + std::to_string(c)}, {"position", points[c]}});
        units.push_back({{"name", name}, {"children", children}});
    };
    auto square = [](float x, float y, float z, float side) {
        return std::vector<Json>{Json::array({x, y, z}), Json::array({x + side, y, z}),
                                 Json::array({x + side, y, z + side}), Json::array({x, y, z + side})};
    };
    Json friendPaths = Json::array();
    for (int i = 0; i < friends; ++i) {
        const float x = -150.0f + 15.0f * static_cast<float>(i);
        route("FriendRoute" + std::to_string(i), square(x, 0.0f, 120.0f, 12.0f));
        const std::string name = "Friend" + std::to_string(i);
        units.push_back(
            {{"template", "@friend_tank"},
             {"name", name},
             {"position", Point(x, 120.0f)},
             {"fields",
              {{"FreindTankAI", {{"PatrolPoint", "../FriendRoute" + std::to_string(i)}, {"Loop", true}}}}}});
        friendPaths.push_back("/Units/" + name);
    }
    units.push_back({{"name", "HeliGroup"},
                     {"components",
                      {{{"class", "ActiveSelectedHeliCopters"},
                        {"fields", {{"MultipleTargetsFOrDrone", friendPaths}}}}}}});
    for (int i = 0; i < helis; ++i) {
        const float x = -150.0f + 8.0f * static_cast<float>(i);
        route("HeliRoute" + std::to_string(i), square(x, 25.0f, 100.0f, 40.0f));
        units.push_back(
            {{"template", "@attack_heli"},
             {"name", "Heli" + std::to_string(i)},
             {"position", {x, 25.0f, 100.0f}},
             {"fields",
              {{"HelicoptorAI",
                {{"target_ary", "../HeliRoute" + std::to_string(i)}, {"MultipleTargets", true}}}}}});
    }
    for (int i = 0; i < jets; ++i) {
        const float x = -150.0f + 8.0f * static_cast<float>(i);
        route("JetRoute" + std::to_string(i), square(x, 40.0f, -60.0f, 120.0f));
        units.push_back({{"template", "@attack_jet"},
                         {"name", "Jet" + std::to_string(i)},
                         {"position", {x, 40.0f, -60.0f}},
                         {"fields",
                          {{"aircraft_AI",
                            {{"target_ary", "../JetRoute" + std::to_string(i)},
                             {"Target_Object", friendPaths[i % friendPaths.size()]}}}}}});
    }
    Json market = Json::array();
    for (int i = 0; i < 6; ++i) {
        const std::string name = "M" + std::to_string(i);
        units.push_back({{"name", name},
                         {"position", Point(100.0f + 12.0f * static_cast<float>(i % 3),
                                            -100.0f + 15.0f * static_cast<float>(i / 3))}});
        market.push_back("/Units/" + name);
    }
    for (int i = 0; i < civilians; ++i) {
        units.push_back({{"template", i % 10 == 0 ? "@civilian_car" : "@civilian"},
                         {"name", "Civilian" + std::to_string(i)},
                         {"fields", {{"CrowdAI", {{"patrol", market}}}}}});
    }
    for (int i = 0; i < bombers; ++i) {
        units.push_back({{"template", "@bomber"},
                         {"name", "Bomber" + std::to_string(i)},
                         {"position", Point(100.0f, -100.0f)},
                         {"fields", {{"EnemyAI", {{"patrol", market}, {"Loop", true}}}}}});
    }
    for (int i = 0; i < movers; ++i) {
        const float z = -150.0f + 1.5f * static_cast<float>(i);
        route("MoverRoute" + std::to_string(i), {Point(-200.0f, z), Point(200.0f, z)});
        const std::string path = "/Units/MoverRoute" + std::to_string(i);
        units.push_back({{"template", i % 2 ? "@ambulance" : "@patrol_boat"},
                         {"name", "Mover" + std::to_string(i)},
                         {"fields", {{"WaypointMove", {{"patrol", {path + "/P0", path + "/P1"}}}}}}});
    }
    return scene;
}

// One of each unit kind standing in the middle of the drone's view, to look at (VALKORETH_UNITS_SHOT=FILE).
Json ShowcaseScene() {
    Json units = Json::array();
    const struct {
        const char* kind;
        float x, y, z, yaw;
    } placed[] = {{"soldier", -6, 0, -2, 30}, {"soldier", -4, 0, -4, 200}, {"rocket_soldier", -8, 0, 1, 90},
                  {"tank", 6, 0, 3, 20},      {"jeep", 15, 0, -6, -60},    {"heli", -16, 14, 14, 45},
                  {"jet", 12, 20, 24, -100},  {"depot", -26, 0, 30, 0},    {"tower", 26, 0, 32, 0}};
    int index = 0;
    for (const auto& unit : placed) {
        units.push_back({{"template", std::string("@") + unit.kind},
                         {"name", unit.kind + std::to_string(index++)},
                         {"position", {unit.x, unit.y, unit.z}},
                         {"rotation", {0.0f, unit.yaw, 0.0f}}});
    }
    return MissionWith(units);
}

// The mission around the units: ground, the shared sound source, the mission manager, the marker canvas and
// the drone.
Json MissionWith(const Json& units) {
    return Json::array({
        Json::parse(
            R"({"name": "Ground", "tag": "Terrain", "layer": 8, "scale": [60, 1, 60],
            "components": [{"class": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [10, 1, 10]}},
                           {"class": "MeshRenderer", "fields": {"mesh": "mesh:plane",
                            "material": {"preset": "terrain"}}}]})"),
        Json::parse(R"({"name": "SoundsSource", "components": [{"class": "AudioSource"}]})"),
        Json::parse(R"({"name": "GameManager", "components": [{"class": "GameManager"}]})"),
        Json::parse(R"({"name": "Markers", "components": [{"class": "Canvas"},
            {"class": "MapManager", "fields": {"MapCanvas": "/Markers", "TargetIconHuman": "@stress_marker",
                                               "TargetArrowHuman": "@stress_arrow", "TargetIconFriend": "@stress_marker",
                                               "TargetArrowFriend": "@stress_arrow"}}]})"),
        Json::parse(R"({"template": "@drone"})"),
        Json{{"name", "Units"}, {"children", units}},
    });
}

// Every reload step releases the trigger, as it does for a player; a player holding on presses again.
void KeepFiring() {
    PlayerController* drone = PlayerController::instance.get();
    if (drone && !drone->shoot) drone->ShootDown();
}

struct Mission {
    Assets assets;
    std::unique_ptr<engine::Runtime> runtime;
    bool loaded = false;
};

/// Loads the stress scene, lets the aiming camera go live and the drone start firing.
std::unique_ptr<Mission> StartMission(const Json& scene) {
    auto mission = std::make_unique<Mission>();
    GameManager::StartMission = false;
    EnemyAI::StopAll = false;
    mission->runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{3, mission->assets.dir});
    engine::Runtime& runtime = *mission->runtime;
    RegisterGameClasses(runtime.registry());
    const fs::path file = mission->assets.dir / "stress.json";
    std::ofstream(file) << scene.dump();
    engine::LoadError error;
    if (!runtime.scenes().LoadSceneFile(file, error)) {
        spdlog::error("stress scene: {}", error.ToString());
        return mission;
    }
    mission->loaded = true;
    runtime.Frame(kFrame);
    GameManager::StartMission = true;
    for (int i = 0; i < 150; ++i)
        runtime.Frame(kFrame);
    for (int i = 0; i < 60; ++i) {
        KeepFiring();
        runtime.Frame(kFrame);
    }
    return mission;
}

int LiveUnits(engine::Runtime& runtime) {
    return static_cast<int>(runtime.world().FindObjectsOfType<EnemyAI>().size());
}

void BM_StressFrameHeadless(benchmark::State& state) {
    auto mission =
        StartMission(StressScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    if (!mission->loaded) {
        state.SkipWithError("the stress scene did not load");
        return;
    }
    engine::Runtime& runtime = *mission->runtime;
    for (auto _ : state) {
        KeepFiring();
        runtime.Frame(kFrame);
    }
    state.counters["units"] = LiveUnits(runtime);
    state.counters["kills"] = GameManager::Total_Kills;
    // Proof that the gun fires: the most rounds in the air in one frame over the next second.
    int bullets = 0;
    for (int i = 0; i < 60; ++i) {
        KeepFiring();
        runtime.Frame(kFrame);
        int inFlight = 0;
        for (engine::GameObject* root : runtime.world().roots())
            inFlight += root->CompareTag("Bullet");
        bullets = std::max(bullets, inFlight);
    }
    state.counters["bullets"] = bullets;
    state.SetLabel(SmoothMouseLook::start ? "drone firing" : "drone not live");
}
BENCHMARK(BM_StressFrameHeadless)->Args({1000, 100})->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The whole battlefield, headless: 1,000 soldiers and 100 tanks as above, 40 attack helicopters, 40 jets,
// 20 friendly tanks, 300 civilians with 10 bombers and 200 route vehicles. Reports the peak resident memory.
void BM_BattlefieldFrameHeadless(benchmark::State& state) {
    auto mission = StartMission(BattlefieldScene(40, 40, 20, 300, 10, 200));
    if (!mission->loaded) {
        state.SkipWithError("the battlefield scene did not load");
        return;
    }
    engine::Runtime& runtime = *mission->runtime;
    for (auto _ : state) {
        KeepFiring();
        runtime.Frame(kFrame);
    }
    state.counters["units"] = LiveUnits(runtime);
    state.counters["friends"] = static_cast<double>(runtime.world().FindObjectsOfType<FreindTankAI>().size());
    state.counters["aircraft"] =
        static_cast<double>(runtime.world().FindObjectsOfType<AttackAircraft>().size());
    state.counters["crowd"] = static_cast<double>(runtime.world().FindObjectsOfType<CrowdAI>().size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BattlefieldFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(5.0);

/// A mission with a GL surface and a renderer; empty (and the benchmark skipped) when any of them fails.
struct RenderedMission {
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<Mission> mission;
    std::unique_ptr<engine::Renderer> renderer;
};

RenderedMission StartRenderedMission(benchmark::State& state, const Json& scene) {
    engine::DisplayOptions options;
    options.headless = true;
    options.size = kScreen;
    std::string error;
    RenderedMission rendered;
    rendered.display = engine::Display::Create(options, &error);
    if (!rendered.display) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return {};
    }
    rendered.mission = StartMission(scene);
    if (!rendered.mission->loaded) {
        state.SkipWithError("the scene did not load");
        return {};
    }
    rendered.renderer = engine::Renderer::Create(*rendered.mission->runtime, &error);
    if (!rendered.renderer) {
        state.SkipWithError(error.c_str());
        return {};
    }
    return rendered;
}

void SaveShot(engine::Renderer& renderer, const char* variable) {
    const char* shot = std::getenv(variable);
    std::string error;
    if (shot && !renderer.SaveScreenshot(shot, &error)) spdlog::error("{}: {}", variable, error);
}

void BM_StressFrameRendered(benchmark::State& state) {
    RenderedMission rendered = StartRenderedMission(
        state, StressScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    if (!rendered.renderer) return;
    engine::Runtime& runtime = *rendered.mission->runtime;
    for (auto _ : state) {
        KeepFiring();
        runtime.Frame(kFrame);
        rendered.renderer->Render(kScreen);
        rendered.renderer->Finish();
    }
    state.counters["units"] = LiveUnits(runtime);
    state.counters["draws"] = static_cast<double>(rendered.renderer->stats().drawCalls);
    SaveShot(*rendered.renderer, "VALKORETH_STRESS_SHOT");
}
BENCHMARK(BM_StressFrameRendered)->Args({1000, 100})->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_UnitShowcaseRendered(benchmark::State& state) {
    RenderedMission rendered = StartRenderedMission(state, ShowcaseScene());
    if (!rendered.renderer) return;
    engine::Runtime& runtime = *rendered.mission->runtime;
    // Units stand where they were put; the drone does not fire here.
    if (PlayerController* drone = PlayerController::instance.get()) drone->ShootUp();
    GameManager::StartMission = false;
    for (auto _ : state) {
        runtime.Frame(kFrame);
        rendered.renderer->Render(kScreen);
        rendered.renderer->Finish();
    }
    SaveShot(*rendered.renderer, "VALKORETH_UNITS_SHOT");
}
BENCHMARK(BM_UnitShowcaseRendered)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// The game's unit templates in a tiny mission scene read from data: each unit is placed on a route the way
// mission files do it, walks, drives or flies it, gets its marker, and dies with its effect, sound and
// payout.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "actors/enemy_ai.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "game_statics.h"
#include "hud/create_my_icons_on_map.h"
#include "hud/map_manager.h"
#include "player/damage.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
const fs::path kAssets = fs::path(VALKORETH_SOURCE_DIR) / "assets";

// The unit templates and how each one moves.
struct Kind {
    const char* name;
    const char* tag;
    float altitude;  // route height: 0 on the ground
    bool person;
};
constexpr Kind kKinds[] = {{"soldier", "Human", 0.0f, true}, {"rocket_soldier", "EnemyRPG", 0.0f, true},
                           {"tank", "Tank", 0.0f, false},    {"jeep", "Tank", 0.0f, false},
                           {"heli", "Heli", 45.0f, false},   {"jet", "Jet", 120.0f, false}};
constexpr const char* kStructures[] = {"depot", "warehouse", "tower"};

class UnitTemplatesTest : public ::testing::Test {
  protected:
    UnitTemplatesTest()
        : dir_(fs::temp_directory_path() /
               ("valkoreth-units-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        // The real templates and resources, plus a plain marker pair standing in for the HUD's own.
        fs::create_directories(dir_ / "templates");
        for (const auto& entry : fs::directory_iterator(kAssets / "templates"))
            fs::create_symlink(entry.path(), dir_ / "templates" / entry.path().filename());
        fs::create_directory_symlink(kAssets / "resources", dir_ / "resources");
        Write(dir_ / "templates" / "test_marker.json",
              Json::parse(R"({"name": "Marker", "components": [{"class": "RectTransform"}, {"class": "Image"},
                  {"class": "TargetIconItems", "fields": {"HealthBar": "/Marker/Bar", "LockUI": "/Marker/Lock"}}],
                  "children": [{"name": "Bar", "components": [{"class": "RectTransform"}, {"class": "Image"}]},
                               {"name": "Lock", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]})"));
        Write(dir_ / "templates" / "test_arrow.json",
              Json::parse(
                  R"({"name": "Arrow", "components": [{"class": "RectTransform"}, {"class": "Image"}]})"));
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{5, dir_});
        RegisterGameClasses(runtime->registry());
    }
    ~UnitTemplatesTest() override {
        runtime.reset();
        fs::remove_all(dir_);
        ResetStatics();
    }
    static void ResetStatics() { ResetGameStatics(); }
    static void Write(const fs::path& file, const Json& data) { std::ofstream(file) << data.dump(1); }

    /// A mission scene holding the ground, the shared sound source, the mission manager, the marker canvas
    /// and `units` (objects of the "Units" group, where routes sit beside the units that walk them).
    void LoadScene(const Json& units) {
        const Json scene = Json::array({
            Json::parse(R"({"name": "Ground", "tag": "Terrain", "layer": 8, "position": [0, -0.5, 0],
                            "components": [{"class": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]})"),
            Json::parse(R"({"name": "SoundsSource", "components": [{"class": "AudioSource",
                            "fields": {"playOnAwake": false}}]})"),
            Json::parse(R"({"name": "GameManager", "components": [{"class": "GameManager"}]})"),
            Json::parse(R"({"name": "Markers", "components": [{"class": "Canvas"},
                {"class": "MapManager", "fields": {"MapCanvas": "/Markers", "TargetIconHuman": "@test_marker",
                                                   "TargetArrowHuman": "@test_arrow"}}]})"),
            Json{{"name", "Units"}, {"children", units}},
        });
        Write(dir_ / "mission.json", scene);
        engine::LoadError error;
        ASSERT_TRUE(runtime->scenes().LoadSceneFile(dir_ / "mission.json", error)) << error.ToString();
        runtime->Frame(kFrame);
        GameManager::StartMission = true;
    }
    /// A unit of `kind` at the first point of a route of its own, set the way mission files set it.
    static Json UnitOnRoute(const std::string& kind, const std::vector<glm::vec3>& points) {
        Json route{{"name", "Route_" + kind}, {"children", Json::array()}};
        for (size_t i = 0; i < points.size(); ++i) {
            route["children"].push_back(
                {{"name", "P" + std::to_string(i)}, {"position", {points[i].x, points[i].y, points[i].z}}});
        }
        return Json::array({{{"template", "@" + kind},
                             {"name", kind},
                             {"position", {points[0].x, points[0].y, points[0].z}},
                             {"fields", {{"EnemyAI", {{"PatrolPoint", "../Route_" + kind}}}}}},
                            route});
    }
    engine::GameObject* Find(const std::string& path) { return runtime->world().FindByPath(path); }
    EnemyAI& Unit(const std::string& name) {
        engine::GameObject* object = Find("/Units/" + name);
        EXPECT_NE(object, nullptr) << name;
        return *object->FindComponent<EnemyAI>();
    }
    int CountRoots(const std::string& name) const {
        int count = 0;
        for (engine::GameObject* root : runtime->world().roots())
            count += root->name() == name;
        return count;
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            runtime->Frame(kFrame);
    }

    std::unique_ptr<engine::Runtime> runtime;

  private:
    fs::path dir_;
    static inline int counter_ = 0;
};

// Side by side, 100 units apart so that no unit's route comes near another's.
glm::vec3 Lane(int index, float altitude) {
    return {100.0f * static_cast<float>(index), altitude, 0.0f};
}

TEST_F(UnitTemplatesTest, EachUnitFollowsItsRouteFromTheMissionFileToTheEnd) {
    Json units = Json::array();
    std::map<std::string, std::vector<glm::vec3>> routes;
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        const Kind& kind = kKinds[i];
        const glm::vec3 start = Lane(i, kind.altitude);
        // A short leg ahead, then a turn to the side: the unit must pass near each point and face its way.
        routes[kind.name] = {start, start + glm::vec3(0, 0, 14), start + glm::vec3(14, 0, 14)};
        for (Json& object : UnitOnRoute(kind.name, routes[kind.name]))
            units.push_back(object);
    }
    LoadScene(units);

    std::map<std::string, std::vector<float>> closest;
    std::map<std::string, float> travelled;
    std::map<std::string, bool> facedAhead;
    for (const Kind& kind : kKinds)
        closest[kind.name].assign(3, 1e9f);
    // The slowest unit (a rocket soldier at 1.4 units/s) needs about 13 s for the whole route.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        std::map<std::string, glm::vec3> before;
        for (const Kind& kind : kKinds)
            before[kind.name] = Unit(kind.name).transform().position();
        runtime->Frame(kFrame);
        for (const Kind& kind : kKinds) {
            const EnemyAI& unit = Unit(kind.name);
            const glm::vec3 at = unit.transform().position();
            for (size_t p = 0; p < 3; ++p)
                closest[kind.name][p] =
                    std::min(closest[kind.name][p], glm::distance(at, routes[kind.name][p]));
            const glm::vec3 step = at - before[kind.name];
            travelled[kind.name] += glm::length(step);
            if (glm::length(step) > 1e-4f) {
                const glm::vec3 forward = unit.transform().rotation() * glm::vec3(0, 0, 1);
                if (glm::dot(forward, glm::normalize(step)) > 0.9f) facedAhead[kind.name] = true;
            }
        }
    }
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const EnemyAI& unit = Unit(kind.name);
        EXPECT_TRUE(unit.CompareTag(kind.tag));
        EXPECT_EQ(unit.Human, kind.person);
        EXPECT_GT(unit.moveSpeed, 0.0f);
        for (size_t p = 1; p < 3; ++p)
            EXPECT_LT(closest[kind.name][p], EnemyAI::kWaypointReach) << "waypoint " << p;
        EXPECT_TRUE(facedAhead[kind.name]) << "turned toward where it goes";
        // Aircraft circle their routes; ground units stop after the last point, back toward the first.
        if (unit.Loop) {
            EXPECT_FALSE(unit.StopMe);
            EXPECT_GT(travelled[kind.name], 60.0f);
        } else {
            EXPECT_TRUE(unit.StopMe);
            EXPECT_EQ(unit.currentPoint(), 0);
        }
        EXPECT_NEAR(unit.transform().position().y, kind.altitude, 0.01f) << "kept the route's height";
        // The marker was made and its health bar handed over.
        const auto* icons = unit.gameObject().FindComponent<CreateMyIconsOnMap>();
        ASSERT_NE(icons, nullptr);
        EXPECT_TRUE(icons->targetIcon);
        EXPECT_TRUE(icons->targetArrow);
        EXPECT_TRUE(unit.MyHealthBar);
        EXPECT_TRUE(unit.Lock_UI);
    }
}

// The swing angle of a part about its local x axis, degrees.
float SwingOf(const engine::GameObject& part) {
    const glm::quat q = part.transform().localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

TEST_F(UnitTemplatesTest, ASoldiersGaitFollowsThePlaybackSpeed) {
    LoadScene(UnitOnRoute("soldier", {{0, 0, 0}, {0, 0, 200}}));
    EnemyAI& soldier = Unit("soldier");
    auto* controller = soldier.gameObject().FindComponent<engine::Animator>();
    ASSERT_NE(controller, nullptr);
    engine::GameObject& legL = *Find("/Units/soldier/LegL");
    engine::GameObject& legR = *Find("/Units/soldier/LegR");
    engine::GameObject& armL = *Find("/Units/soldier/ArmL");
    struct Case {
        float speed;
        int minStrides;  // sign changes of the left leg's swing in 4 s
        int maxStrides;
    };
    // 0.9 swings a second: about 7 changes of side in 4 s at normal speed, twice that when hurried, none
    // while the slowed intro holds the soldier at 0.05.
    const Case cases[] = {{1.0f, 6, 8}, {2.0f, 13, 16}, {0.05f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("playback speed " + std::to_string(c.speed));
        controller->speed = c.speed;
        runtime->Frame(kFrame);
        int changes = 0;
        float previous = SwingOf(legL);
        float widest = 0.0f;
        bool opposed = true;
        for (int frame = 0; frame < 240; ++frame) {
            runtime->Frame(kFrame);
            const float swing = SwingOf(legL);
            if ((swing > 0.0f) != (previous > 0.0f)) ++changes;
            previous = swing;
            widest = std::max(widest, std::abs(swing));
            // The legs swing against each other, and the left arm against the left leg.
            if (std::abs(swing) > 5.0f) {
                opposed = opposed && (SwingOf(legR) > 0.0f) != (swing > 0.0f) &&
                          (SwingOf(armL) > 0.0f) != (swing > 0.0f);
            }
        }
        EXPECT_GE(changes, c.minStrides);
        EXPECT_LE(changes, c.maxStrides);
        EXPECT_TRUE(opposed);
        if (c.speed >= 1.0f) {
            EXPECT_GT(widest, 20.0f) << "a stride visible from above";
        }
    }
}

TEST_F(UnitTemplatesTest, AKilledUnitLeavesItsEffectSoundsAndPays) {
    Json units = Json::array();
    int lane = 0;
    for (const Kind& kind : kKinds) {
        const glm::vec3 at = Lane(lane++, kind.altitude);
        for (Json& object : UnitOnRoute(kind.name, {at, at + glm::vec3(0, 0, 50)}))
            units.push_back(object);
    }
    for (const char* structure : kStructures) {
        const glm::vec3 at = Lane(lane++, 0.0f);
        units.push_back({{"template", std::string("@") + structure},
                         {"name", structure},
                         {"position", {at.x, at.y, at.z}}});
    }
    LoadScene(units);
    ProfileStore profile(runtime->store());
    auto* sounds = Find("/SoundsSource")->FindComponent<engine::AudioSource>();

    struct Case {
        std::string unit;
        std::string effect;  // root name of the destruction effect
        int blasts;          // rockets in range to kill
        int tableScore;      // "TotalScore" of the payout table, before the unit's own score
        int* counter;
    };
    int selectors = 0;
    const Case cases[] = {
        {"soldier", "SoldierDown", 1, 100, &GameManager::Human_killed},
        {"rocket_soldier", "RocketSoldierDown", 1, 600, &GameManager::HumanRpg_killed},
        {"tank", "TankWreck", 1, 500, &GameManager::Tanks_destroyed},
        {"jeep", "JeepWreck", 1, 500, &GameManager::Tanks_destroyed},
        {"heli", "HeliWreck", 1, 700, &GameManager::Heli_destroyed},
        {"jet", "JetWreck", 1, 1000, &GameManager::Jets_destroyed},
        // Structures are worn down: the first rocket takes their health, the second destroys them.
        {"depot", "DepotRuin", 2, 1000, &selectors},
        {"warehouse", "WarehouseRuin", 2, 1000, &selectors},
        {"tower", "TowerRuin", 2, 1000, &selectors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        engine::Ref<EnemyAI> unit(&Unit(c.unit));
        engine::Ref<engine::GameObject> icon(
            unit->gameObject().FindComponent<CreateMyIconsOnMap>()->targetIcon);
        ASSERT_TRUE(icon);
        EXPECT_GT(unit->scoreValue, 0);
        const int scoreBefore = profile.GetInt(profile_keys::kTotalScore);
        const int counterBefore =
            c.counter == &selectors ? GameManager::instance->SelectorKilled : *c.counter;
        sounds->Stop();
        for (int blast = 0; blast < c.blasts; ++blast) {
            engine::GameObject& rocket = runtime->CreateObject("Rocket");
            rocket.SetTag(std::string(tags::kRocket));
            rocket.transform().SetPosition(unit->transform().position() + glm::vec3(2, 1, 0));
            Damage::DamageHandler.Raise(&rocket, std::string(tags::kRocket));
            runtime->Destroy(rocket);
            runtime->Frame(kFrame);
        }
        ASSERT_TRUE(unit);
        EXPECT_TRUE(unit->Destroyed);
        EXPECT_EQ(CountRoots(c.effect), 1) << "the destruction effect";
        EXPECT_TRUE(sounds->isPlaying()) << "the death sound";
        EXPECT_FALSE(icon) << "the marker goes with the unit";
        EXPECT_EQ(profile.GetInt(profile_keys::kScore), unit->scoreValue);
        EXPECT_EQ(profile.GetInt(profile_keys::kTotalScore), scoreBefore + c.tableScore + unit->scoreValue);
        const int counterAfter = c.counter == &selectors ? GameManager::instance->SelectorKilled : *c.counter;
        EXPECT_EQ(counterAfter, counterBefore + 1);
        Seconds(0.2f);
        EXPECT_FALSE(unit) << "removed after its death";
    }
    // Effects burn out by themselves rather than piling up over a mission.
    Seconds(30.0f);
    for (const Case& c : cases)
        EXPECT_EQ(CountRoots(c.effect), 0) << c.effect;
}

TEST_F(UnitTemplatesTest, EveryTagInTheTemplatesIsOneTheGameKnows) {
    std::vector<std::string> unknown;
    std::function<void(const Json&, const std::string&)> visit = [&](const Json& object,
                                                                     const std::string& file) {
        if (object.contains("tag") && !tags::IsKnownTag(object["tag"].get<std::string>()))
            unknown.push_back(file + ": " + object["tag"].get<std::string>());
        if (object.contains("children"))
            for (const Json& child : object["children"])
                visit(child, file);
    };
    for (const fs::path& folder : {kAssets / "templates", kAssets / "scenes"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".json" || entry.path().filename() == "catalogue.json") continue;
            const Json data = Json::parse(std::ifstream(entry.path()));
            for (const Json& object : data.is_array() ? data : Json::array({data}))
                visit(object, entry.path().filename().string());
        }
    }
    EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
    // The engine's camera mark is a tag of its own; the object name with a space is not a tag.
    EXPECT_TRUE(tags::IsKnownTag("MainCamera"));
    EXPECT_FALSE(tags::IsKnownTag("Main Camera"));
    EXPECT_FALSE(tags::IsKnownTag("maincamera"));
}

}  // namespace

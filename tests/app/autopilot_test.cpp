// The built-in pilot on a small battlefield made of the game's own drone template: it plays only through the
// input queue, brings each hostile under the crosshair, picks the weapon for it, reads a briefing to its end
// before closing it, and keeps its fingers off the screen whenever there is nothing for it to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/enemy_ai.h"
#include "app/autopilot.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/menu.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_statics.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"
#include "player/weapon_launcher.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kHud = "/Drone/WeaponHud/";
constexpr const char* kFighter = "/Drone/CameraRig/Main Camera/Fighter";

void ResetStatics() {
    ResetGameStatics();
}

class AutopilotTest : public ::testing::Test {
  protected:
    AutopilotTest() { Fresh(); }
    ~AutopilotTest() override {
        Clear();
        ResetStatics();
    }

    /// A new runtime with the game's assets, flat ground, the mission manager and a pilot; for table cases.
    void Fresh() {
        Clear();
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{5, std::filesystem::path(VALKORETH_SOURCE_DIR) / "assets"});
        RegisterGameClasses(runtime->registry());
        engine::GameObject& ground = runtime->CreateObject("Ground");
        ground.SetTag("Terrain");
        ground.SetLayer(engine::kGroundLayer);
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({800.0f, 1.0f, 800.0f});
        runtime->CreateObject("GameManager").AddComponent<GameManager>();
        pilot = std::make_unique<Autopilot>(*runtime);
    }
    void Clear() {
        pilot.reset();
        units.clear();
        weaponPresses.clear();
        runtime.reset();
    }

    /// The game's drone, with its weapon buttons bound to the rack as a mission binds them; only the listed
    /// weapons' buttons are shown.
    void AddDrone(std::vector<int> shownWeapons = {0}) {
        engine::LoadError error;
        const engine::Template* drone = runtime->scenes().FindTemplate("drone", error);
        ASSERT_NE(drone, nullptr) << error.ToString();
        runtime->scenes().Instantiate(*drone);
        for (int slot = 0; slot < 4; ++slot) {
            engine::GameObject& button = Find(WeaponButton(slot));
            button.FindComponent<engine::Button>()->clicked.Add(this, [this, slot] {
                ++weaponPresses[slot];
                Rack().SwitchWeapon(slot);
            });
            ShowWeapon(slot, std::find(shownWeapons.begin(), shownWeapons.end(), slot) != shownWeapons.end());
        }
    }
    void ShowWeapon(int slot, bool shown) { Find(WeaponButton(slot)).SetActive(shown); }
    static std::string WeaponButton(int slot) { return std::string(kHud) + "Weapon" + std::to_string(slot); }

    /// A unit standing on the ground at (x, z); a few bullets or one heavy hit kill it.
    EnemyAI& Unit(const std::string& tag, float x, float z) {
        const bool tank = tag == "Tank";
        const glm::vec3 size = tank ? glm::vec3(4.0f, 3.0f, 6.0f) : glm::vec3(1.0f, 2.0f, 1.0f);
        engine::GameObject& unit = runtime->CreateObject(tag + std::to_string(units.size()));
        unit.SetTag(tag);
        unit.SetLayer(engine::kActorsLayer);
        unit.transform().SetPosition({x, size.y * 0.5f, z});
        unit.AddComponent<engine::BoxCollider>().SetSize(size);
        auto& enemy = unit.AddComponent<EnemyAI>();
        enemy.Health_bullet = 0.25f;
        enemy.Health_Messile = 0.5f;
        units.emplace_back(&enemy);
        return enemy;
    }

    /// Runs the pilot and the game together, as the program does: the pilot's input, then the frame.
    void Play(float seconds, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            pilot->Step();
            runtime->Frame(kFrame);
            if (eachFrame) eachFrame();
        }
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = runtime->world().FindByPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    WeaponController& Rack() { return *Find(kFighter).FindComponent<WeaponController>(); }
    engine::Camera& MainCamera() { return *engine::Camera::main(*runtime); }
    /// How far (in world units, across the ground) the crosshair is from a point.
    float CrosshairMiss(glm::vec3 point) {
        const engine::Ray ray = MainCamera().ViewportPointToRay({0.5f, 0.5f});
        const glm::vec3 at = ray.origin + ray.direction * ((point.y - ray.origin.y) / ray.direction.y);
        return glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z));
    }

    struct Kill {
        std::string unit;
        float time;
        float crosshairMiss;
    };
    /// Watches the units and notes each death once: when, and how far the crosshair was.
    std::function<void()> KillRecorder(std::vector<Kill>& kills) {
        return [this, &kills] {
            for (size_t i = 0; i < units.size(); ++i) {
                const EnemyAI* enemy = units[i].get();
                const bool dead = !enemy || enemy->Destroyed;
                if (!dead || recorded[i]) continue;
                recorded[i] = true;
                kills.push_back({names[i], runtime->clock().time(), lastMiss[i]});
            }
            for (size_t i = 0; i < units.size(); ++i) {
                if (const EnemyAI* enemy = units[i].get())
                    lastMiss[i] = CrosshairMiss(enemy->transform().position());
            }
        };
    }
    void StartRecording() {
        recorded.assign(units.size(), false);
        lastMiss.assign(units.size(), 0.0f);
        names.clear();
        for (const engine::Ref<EnemyAI>& unit : units)
            names.push_back(unit->gameObject().name());
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<Autopilot> pilot;
    std::vector<engine::Ref<EnemyAI>> units;
    std::map<int, int> weaponPresses;
    std::vector<bool> recorded;
    std::vector<float> lastMiss;
    std::vector<std::string> names;
};

TEST_F(AutopilotTest, TurnsTheViewOntoEachSoldierInTurnAndShootsItDown) {
    AddDrone();
    // The civilian stands nearest the crosshair: a pilot that took it for a target would go there first.
    engine::GameObject& civilian = Unit("Friend", 4.0f, 3.0f).gameObject();
    units.pop_back();
    Unit("Human", 22.0f, 14.0f);
    Unit("Human", -18.0f, 30.0f);
    Unit("Human", 12.0f, -16.0f);
    StartRecording();
    std::vector<Kill> kills;
    bool civilianTargeted = false;
    const auto record = KillRecorder(kills);
    Play(60.0f, [&] {
        record();
        civilianTargeted = civilianTargeted || pilot->target() == &civilian;
    });

    ASSERT_EQ(kills.size(), 3u) << "every soldier is killed within a minute";
    EXPECT_EQ(GameManager::Total_Kills, 3);
    EXPECT_EQ(GameManager::Bullet_kills, 3) << "soldiers fall to the gun";
    // Nearest first from where the view stood after each kill.
    EXPECT_EQ(kills[0].unit, "Human2");
    EXPECT_EQ(kills[1].unit, "Human0");
    EXPECT_EQ(kills[2].unit, "Human1");
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.unit);
        EXPECT_LT(kill.crosshairMiss, 1.0f) << "the soldier was under the crosshair when it fell";
    }
    EXPECT_FALSE(civilianTargeted);
    EXPECT_FALSE(civilian.FindComponent<EnemyAI>()->Destroyed) << "the civilian is spared";
    EXPECT_EQ(GameManager::friendKilled, 0);
    EXPECT_EQ(runtime->input().touchCount(), 0)
        << "with nothing left to shoot the fingers are off the screen";
}

TEST_F(AutopilotTest, PicksTheWeaponForTheTargetFromWhatTheMissionHasUnlocked) {
    struct Case {
        const char* name;
        std::vector<std::string> tags;
        std::vector<int> shown;
        const int* kills;  // the counter of the weapon that should do every kill
    };
    const Case cases[] = {
        {"a soldier with every weapon at hand", {"Human"}, {0, 1, 2, 3}, &GameManager::Bullet_kills},
        {"a tank, rockets unlocked", {"Tank"}, {0, 1, 2}, &GameManager::Rocket_Kills},
        {"a tank, only missiles", {"Tank"}, {0, 1}, &GameManager::Messile_Kills},
        {"a tank, only the lock-on missile", {"Tank"}, {0, 3}, &GameManager::TMessile_Kills},
        {"two soldiers in view: a salvo", {"Human", "Human"}, {0, 3}, &GameManager::TMessile_Kills},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AddDrone(c.shown);
        for (size_t i = 0; i < c.tags.size(); ++i)
            Unit(c.tags[i], 10.0f + 8.0f * static_cast<float>(i), 8.0f);
        StartRecording();
        std::vector<Kill> kills;
        Play(40.0f, KillRecorder(kills));
        EXPECT_EQ(kills.size(), c.tags.size());
        EXPECT_EQ(*c.kills, static_cast<int>(c.tags.size()));
    }
}

// Locking re-arms after every salvo and a survivor may be locked again; a pilot that kept locking the
// units its missiles could not reach would never shoot them down.
TEST_F(AutopilotTest, LeavesUnitsThatLivedThroughTheirLockOnMissileToTheGun) {
    AddDrone({0, 3});
    PlayerController& drone = *Find(kFighter).FindComponent<PlayerController>();
    // Salvos that never arrive: every locked unit lives through its missile.
    drone.TargetMessile_Prefab = nullptr;
    Unit("Human", 10.0f, 8.0f);
    Unit("Human", 18.0f, 8.0f);
    StartRecording();
    std::vector<Kill> kills;
    int mostLocks = 0;
    const auto record = KillRecorder(kills);
    Play(40.0f, [&] {
        record();
        mostLocks = std::max(mostLocks, drone.LockTarget_count);
    });
    EXPECT_EQ(mostLocks, 2) << "both soldiers were locked for a salvo first";
    EXPECT_EQ(kills.size(), 2u);
    EXPECT_EQ(GameManager::Bullet_kills, 2);
    EXPECT_EQ(GameManager::TMessile_Kills, 0);
}

// The gun's soldier sends the view down to the zoomed height; a helicopter flying above that height is out of
// sight from there, and a pilot that stayed low would circle under it for ever.
TEST_F(AutopilotTest, ClimbsBackOutOfTheZoomForAHelicopterFlyingAboveIt) {
    AddDrone({0});
    // The zoom button as a mission binds it: through the manager, to the rig's height.
    GameManager& manager = *Find("/GameManager").FindComponent<GameManager>();
    manager.CameraFov = Find("/Drone/CameraRig").FindComponent<SmoothMouseLook>();
    Find(std::string(kHud) + "Zoom").FindComponent<engine::Button>()->clicked.Add(this, [&manager] {
        manager.ZoomFunc();
    });
    const float zoomed = manager.ZoomFov;
    Unit("Human", 10.0f, 8.0f);
    Unit("Heli", -12.0f, 20.0f).transform().SetPosition({-12.0f, zoomed + 3.0f, 20.0f});
    StartRecording();
    std::vector<Kill> kills;
    Play(60.0f, KillRecorder(kills));
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[0].unit, "Human0") << "the soldier fell first, to the zoomed gun";
    EXPECT_EQ(kills[1].unit, "Heli1");
}

TEST_F(AutopilotTest, PressesAWeaponButtonOnceWhenTheMissionShowsIt) {
    AddDrone({0});
    Unit("Human", 30.0f, 20.0f);
    Play(3.0f);
    EXPECT_TRUE(weaponPresses.empty())
        << "the buttons a mission starts with are not pressed for their own sake";
    ShowWeapon(2, true);
    Play(0.2f);
    EXPECT_EQ(weaponPresses[2], 1);
    EXPECT_EQ(Rack().CurrentWeapon, 2);
    Play(8.0f);
    EXPECT_EQ(weaponPresses[2], 1) << "once";
    EXPECT_TRUE(weaponPresses[0] == 0 && weaponPresses[1] == 0 && weaponPresses[3] == 0);
    EXPECT_EQ(GameManager::Rocket_Kills, 1) << "the weapon handed over serves against the soldier too";
}

TEST_F(AutopilotTest, ReadsABriefingToItsEndBeforePressingNextAndFightsOnlyOnceItIsClosed) {
    AddDrone();
    Unit("Human", 15.0f, 10.0f);
    engine::GameObject& canvas = runtime->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 20;
    engine::GameObject& panel = runtime->CreateObject("Briefing", &canvas.transform());
    panel.AddComponent<engine::RectTransform>().sizeDelta = {800.0f, 400.0f};
    panel.AddComponent<engine::Image>();
    panel.AddComponent<Menu>();
    engine::GameObject& label = runtime->CreateObject("Text", &panel.transform());
    label.AddComponent<engine::RectTransform>().sizeDelta = {700.0f, 200.0f};
    auto& text = label.AddComponent<engine::Text>();
    engine::GameObject& next = runtime->CreateObject("NextButton", &panel.transform());
    auto& rect = next.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {200.0f, 60.0f};
    rect.SetAnchoredPosition({0.0f, -150.0f});
    next.AddComponent<engine::Image>();
    auto& button = next.AddComponent<engine::Button>();

    // Two messages typed a letter every 0.1 s; Next starts the second, and after it the panel closes.
    const std::vector<std::string> messages = {"Enemy patrol ahead.", "Clear the road."};
    size_t message = 0;
    size_t letters = 0;
    float nextLetter = 0.0f;
    std::vector<float> typedOut;
    std::vector<float> presses;
    button.clicked.Add(this, [&] {
        presses.push_back(runtime->clock().time());
        if (++message == messages.size()) {
            panel.SetActive(false);
        } else {
            letters = 0;
            text.text.clear();
        }
    });
    int firedWhileOpen = 0;
    Play(30.0f, [&] {
        const float now = runtime->clock().time();
        if (panel.activeSelf() && letters < messages[message].size() && now >= nextLetter) {
            text.text += messages[message][letters++];
            nextLetter = now + 0.1f;
            if (letters == messages[message].size()) typedOut.push_back(now);
        }
        if (panel.activeSelf() &&
            Find(std::string(kHud) + "Fire").FindComponent<engine::Button>()->isPressed())
            ++firedWhileOpen;
    });

    ASSERT_EQ(presses.size(), 2u);
    ASSERT_EQ(typedOut.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GT(presses[i], typedOut[i] + 0.5f) << "message " << i << " was read to its end first";
        EXPECT_LT(presses[i], typedOut[i] + 2.0f) << "and then moved on from";
    }
    EXPECT_EQ(firedWhileOpen, 0);
    EXPECT_EQ(GameManager::Total_Kills, 1) << "after the briefing the soldier is dealt with";
}

TEST_F(AutopilotTest, KeepsItsFingersOffTheScreenWhenThereIsNothingToPlay) {
    struct Case {
        const char* name;
        std::function<void()> after;  // what happens once the pilot has its finger on the trigger
    };
    const Case cases[] = {
        {"the drone is gone", [this] { runtime->Destroy(Find("/Drone")); }},
        {"the mission is cleared", [] { GameManager::LevelCleared = true; }},
        {"the mission is lost", [] { GameManager::GameOver = true; }},
        {"the game is paused", [] { GameManager::GamePaused = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AddDrone();
        // Tough enough to outlast the test: the trigger stays wanted.
        Unit("Human", 6.0f, 4.0f).Health_bullet = 0.0f;
        const engine::Ref<engine::Button> fire =
            Find(std::string(kHud) + "Fire").FindComponent<engine::Button>();
        bool held = false;
        Play(6.0f, [&] { held = held || fire->isPressed(); });
        ASSERT_TRUE(held) << "the pilot holds the trigger on the soldier";
        c.after();
        // The fingers lift on the pilot's next look (a destroyed drone is gone a frame later), and stay up.
        int frame = 0;
        int touchesLater = 0;
        Play(2.0f, [&] {
            if (++frame > 2) touchesLater += runtime->input().touchCount();
        });
        EXPECT_EQ(touchesLater, 0);
        EXPECT_TRUE(!fire || !fire->isPressed());
    }
}

TEST(AutopilotWithoutDrone, TouchesNothingInASceneWithoutADrone) {
    ResetStatics();
    engine::Runtime runtime(
        engine::RuntimeOptions{5, std::filesystem::path(VALKORETH_SOURCE_DIR) / "assets"});
    RegisterGameClasses(runtime.registry());
    engine::GameObject& camera = runtime.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 40.0f, -23.0f});
    camera.transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    camera.AddComponent<engine::Camera>();
    engine::GameObject& soldier = runtime.CreateObject("Soldier");
    soldier.SetTag("Human");
    soldier.AddComponent<engine::BoxCollider>();
    soldier.AddComponent<EnemyAI>();
    Autopilot pilot(runtime);
    int touches = 0;
    for (int i = 0; i < 300; ++i) {
        pilot.Step();
        runtime.Frame(kFrame);
        touches += runtime.input().touchCount();
    }
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(pilot.target(), nullptr);
    ResetStatics();
}

}  // namespace

// The staged missions: which kill counts unlock which weapon and where the drone is flown, the win, and the
// fire control's return. Both missions run every case; they differ only in the tick and the win.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "engine/render/image_effect.h"
#include "engine/ui/text.h"
#include "missions/level1_manager.h"
#include "missions/level5_manager.h"
#include "missions/stage_fixture.h"
#include "player/night_vision_image_effect.h"
#include "player/play_mini_gunsound.h"
#include "player/weapon_controller.h"

namespace missions_test {
namespace {

struct Script {
    const char* name;
    StagedUnlockMission& (*add)(engine::GameObject&);
    /// Seconds from the tenth kill to the cleared flag.
    float winDelay;
    /// The script sounds the win on its own source (otherwise the mission manager does).
    bool ownWinSound;
};

void PrintTo(const Script& script, std::ostream* out) {
    *out << script.name;
}

const Script kLevel1{
    "Level1Manager",
    [](engine::GameObject& o) -> StagedUnlockMission& { return o.AddComponent<Level1Manager>(); },
    GameManager::kEndDelaySeconds, false};
const Script kLevel5{
    "Level5Manager",
    [](engine::GameObject& o) -> StagedUnlockMission& { return o.AddComponent<Level5Manager>(); },
    Level5Manager::kWinDelaySeconds, true};

class StagedUnlockTest : public StageFixture {
  protected:
    /// The rig with its aiming camera, the drone, the buttons and padlocks, four dormant groups, three
    /// vantage points, and the script wired to them. Flights take half a second unless the test slows them.
    void Build(const Script& script) {
        rig = &Create("CameraRig", {0.0f, 40.0f, 0.0f});
        look = &rig->AddComponent<SmoothMouseLook>();
        drone = &Create("Fighter").AddComponent<PlayerController>();
        fire = &Create("ShootButton");
        const char* names[] = {"MessileBtn", "RocketBtn", "TargetmessileBtn"};
        for (int s = 0; s < 3; ++s) {
            buttons[s] = &Create(names[s], glm::vec3(0.0f), false);
            padlocks[s] = &Create(std::string(names[s]) + "Lock");
        }
        for (int g = 0; g < 4; ++g)
            groups[g] = &Create("Group" + std::to_string(g + 1), glm::vec3(0.0f), false);
        const glm::vec3 points[] = {{120.0f, 40.0f, 10.0f}, {-60.0f, 40.0f, 150.0f}, {30.0f, 40.0f, -200.0f}};
        for (int t = 0; t < 3; ++t)
            targets[t] = &Create("Vantage" + std::to_string(t), points[t]);
        engine::GameObject& rules = Create("Rules");
        source = &AddSource(rules, false);
        mission = &script.add(rules);
        mission->SoundSource = source;
        mission->LevelCompleteSound = LongClip();
        mission->playerControls = drone;
        mission->ShootButton = fire;
        mission->MessileBtn = buttons[0];
        mission->MessileBtnLock = padlocks[0];
        mission->RocketBtn = buttons[1];
        mission->RocketBtnLock = padlocks[1];
        mission->TargetmessileBtn = buttons[2];
        mission->TargetmessileBtnLock = padlocks[2];
        mission->Group1 = groups[0];
        mission->Group2 = groups[1];
        mission->Group3 = groups[2];
        mission->Group4 = groups[3];
        mission->PlayerToMove = &rig->transform();
        mission->Targets = {&targets[0]->transform(), &targets[1]->transform(), &targets[2]->transform()};
        mission->lerpMultiplier = 2.0f;
    }
    /// The vantage point the rig stands on (with the aiming camera taking it as its rest), if any.
    std::optional<int> StandingAt() const {
        for (int t = 0; t < 3; ++t) {
            const glm::vec3 point = targets[t]->transform().position();
            if (glm::distance(rig->transform().position(), point) < 1e-3f &&
                std::abs(look->positionY - point.z) < 1e-3f)
                return t;
        }
        return std::nullopt;
    }

    engine::GameObject* rig = nullptr;
    SmoothMouseLook* look = nullptr;
    PlayerController* drone = nullptr;
    engine::GameObject* fire = nullptr;
    std::array<engine::GameObject*, 3> buttons{};
    std::array<engine::GameObject*, 3> padlocks{};
    std::array<engine::GameObject*, 4> groups{};
    std::array<engine::GameObject*, 3> targets{};
    engine::AudioSource* source = nullptr;
    StagedUnlockMission* mission = nullptr;
};

class EachScript : public StagedUnlockTest, public ::testing::WithParamInterface<Script> {};

INSTANTIATE_TEST_SUITE_P(StagedUnlock, EachScript, ::testing::Values(kLevel1, kLevel5),
                         [](const ::testing::TestParamInfo<Script>& script) {
                             return std::string(script.param.name);
                         });

TEST_P(EachScript, KillsThreeSixAndNineEachStartOneFlightToTheirVantagePoint) {
    Build(GetParam());
    Frames(2);
    EXPECT_TRUE(groups[0]->activeSelf());
    EXPECT_FALSE(groups[1]->activeSelf());
    const int thresholds[] = {3, 6, 9};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(thresholds[s]);
        scope->SetActive(true);
        fire->SetActive(true);
        GameManager::Total_Kills = thresholds[s] - 1;
        Seconds(0.5f);
        EXPECT_FALSE(buttons[s]->activeSelf());
        GameManager::Total_Kills = thresholds[s];
        Frames(1);
        EXPECT_TRUE(buttons[s]->activeSelf());
        EXPECT_FALSE(padlocks[s]->activeSelf());
        EXPECT_TRUE(groups[s + 1]->activeSelf());
        EXPECT_FALSE(fire->activeSelf());
        EXPECT_FALSE(scope->activeSelf());
        EXPECT_FALSE(look->enabled());
        if (s < 2) {
            EXPECT_FALSE(buttons[s + 1]->activeSelf());
            EXPECT_FALSE(groups[s + 2]->activeSelf());
        }
        Seconds(0.6f);
        EXPECT_EQ(StandingAt(), s);
        EXPECT_TRUE(look->enabled()) << "the aim comes back when the flight lands";
        EXPECT_TRUE(fire->activeSelf()) << "and so does the fire control of the weapon in hand";
        EXPECT_TRUE(scope->activeSelf()) << "with its scope";
        // The flight is not started again while the count stays: the rig stays on its vantage point.
        Seconds(0.5f);
        EXPECT_EQ(StandingAt(), s);
    }
}

TEST_P(EachScript, WhichStagesFireAndWhereTheFlightGoes) {
    struct Case {
        int kills;
        std::optional<int> shownInScene;
        std::set<int> fired;
        std::optional<int> flightTo;
    };
    const Case cases[] = {
        {2, {}, {}, {}},
        {3, {}, {0}, 0},
        // Several thresholds in one tick: every one of them fires, the flight goes to the last.
        {6, {}, {0, 1}, 1},
        {9, {}, {0, 1, 2}, 2},
        {10, {}, {0, 1, 2}, 2},
        // A button already shown in the scene suppresses its stage: no group, no flight, padlock stays.
        {3, 0, {}, {}},
        {6, 1, {0}, 0},
        {9, 2, {0, 1}, 1},
        {9, 0, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kills " << c.kills << " shown " << c.shownInScene.value_or(-1));
        Restart();
        Build(GetParam());
        if (c.shownInScene) buttons[*c.shownInScene]->SetActive(true);
        const glm::vec3 post = rig->transform().position();
        Frames(2);
        GameManager::Total_Kills = c.kills;
        Seconds(1.0f);
        for (int s = 0; s < 3; ++s) {
            const bool fired = c.fired.count(s) > 0;
            EXPECT_EQ(groups[s + 1]->activeSelf(), fired) << "stage " << s + 1;
            EXPECT_EQ(padlocks[s]->activeSelf(), !fired) << "stage " << s + 1;
            EXPECT_EQ(buttons[s]->activeSelf(), fired || c.shownInScene == s) << "stage " << s + 1;
        }
        EXPECT_EQ(StandingAt(), c.flightTo);
        // Whether or not a flight ran, it has landed by now: aim and fire are the player's.
        EXPECT_TRUE(fire->activeSelf());
        EXPECT_TRUE(look->enabled());
        if (c.fired.empty()) {
            EXPECT_LT(glm::distance(rig->transform().position(), post), 1.0f);
        }
    }
}

TEST_P(EachScript, TheTenthKillWinsOnceEvenWhileAFlightIsUnderWay) {
    Build(GetParam());
    mission->lerpMultiplier = 0.1f;
    Frames(2);
    GameManager::Total_Kills = 3;
    Seconds(1.0f);
    GameManager::Total_Kills = 10;
    Frames(1);
    Seconds(GetParam().winDelay - 0.1f);
    EXPECT_FALSE(GameManager::LevelCleared);
    EXPECT_EQ(source->isPlaying(), GetParam().ownWinSound);
    Seconds(0.2f);
    EXPECT_TRUE(GameManager::LevelCleared);
    EXPECT_LT(mission->lerpPct, 1.0f) << "the win came while the flight was still under way";
    // Declared once: clearing the flag again is not undone by a second declaration.
    GameManager::LevelCleared = false;
    Seconds(GetParam().winDelay + 1.0f);
    EXPECT_FALSE(GameManager::LevelCleared);
}

TEST_P(EachScript, WithoutFlightSpeedTheFlightNeverEndsAndTheAimStaysOff) {
    Build(GetParam());
    mission->lerpMultiplier = 0.0f;
    Frames(2);
    GameManager::Total_Kills = 3;
    Frames(1);
    const glm::vec3 start = rig->transform().position();
    const float restZ = look->positionY;
    Seconds(10.0f);
    EXPECT_EQ(mission->lerpPct, 0.0f);
    EXPECT_LT(glm::distance(rig->transform().position(), start), 1e-4f);
    EXPECT_EQ(look->positionY, restZ);
    EXPECT_FALSE(look->enabled());
}

TEST_P(EachScript, AfterTheLandingFireIsThereForEveryWeaponThatCanFire) {
    struct Case {
        int kills;
        int weapon;
        int locks;
        bool fireShown;
    };
    // The lock-on missile alone has nothing to fire until a unit is locked; taking the machine gun in its
    // stage brings FIRE straight back, so no weapon leaves the player without it.
    const Case cases[] = {
        {3, WeaponController::kMachineGun, 0, true},    {3, WeaponController::kMissile, 0, true},
        {6, WeaponController::kRocket, 0, true},        {9, WeaponController::kLockOnMissile, 0, false},
        {9, WeaponController::kLockOnMissile, 1, true}, {9, WeaponController::kMachineGun, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kills " << c.kills << " weapon " << c.weapon << " locks " << c.locks);
        Restart();
        Build(GetParam());
        auto& rack = drone->gameObject().AddComponent<WeaponController>();
        mission->lerpMultiplier = 1.0f;
        Frames(2);
        GameManager::Total_Kills = c.kills;
        Seconds(0.5f);
        EXPECT_FALSE(fire->activeSelf()) << "no fire while the drone is flown";
        EXPECT_FALSE(look->enabled());
        rack.CurrentWeapon = c.weapon;
        drone->LockTarget_count = c.locks;
        Seconds(1.0f);
        EXPECT_TRUE(look->enabled());
        EXPECT_EQ(fire->activeSelf(), c.fireShown);
    }
}

TEST_P(EachScript, TheNewWeaponsButtonPulsesUnderALineUntilThePlayerTakesIt) {
    Build(GetParam());
    auto& rack = drone->gameObject().AddComponent<WeaponController>();
    engine::GameObject& hint = Create("Hint", glm::vec3(0.0f), false);
    engine::GameObject& lineObject = runtime->CreateObject("Text", &hint.transform());
    auto& line = lineObject.AddComponent<engine::Text>();
    mission->Hint = &hint;
    Frames(2);
    EXPECT_FALSE(hint.activeSelf());
    GameManager::Total_Kills = 3;
    Seconds(1.0f);
    ASSERT_TRUE(hint.activeSelf());
    EXPECT_EQ(line.text, mission->UnlockHints[0]);
    float largest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        largest = std::max(largest, buttons[0]->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.1f) << "the missile button pulses while it waits";

    rack.CurrentWeapon = WeaponController::kMissile;
    Frames(2);
    EXPECT_FLOAT_EQ(buttons[0]->transform().localScale().x, 1.0f) << "taken, it stops pulsing";
    EXPECT_EQ(line.text, mission->UseHints[0]);
    Seconds(StagedUnlockMission::kUseHintSeconds + 0.5f);
    EXPECT_FALSE(hint.activeSelf()) << "the line on using it goes after a while";

    GameManager::Total_Kills = 6;
    Seconds(1.0f);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(line.text, mission->UnlockHints[1]);
}

class Level1Test : public StagedUnlockTest {};

TEST_F(Level1Test, OnlyTheFirstUnlockReleasesTheFireButtonAndEachSilencesTheMiniGun) {
    Build(kLevel1);
    engine::GameObject& soundObject = Create("MiniGunSound");
    AddSource(soundObject, false);
    engine::AudioSource& loop = AddSource(soundObject, false);
    auto& sound = soundObject.AddComponent<PlayMiniGunsound>();
    sound.audio2 = &loop;
    sound.LoopMiniGun = LongClip();
    static_cast<Level1Manager*>(mission)->PlayMGSound = &sound;
    int releases = 0;
    PlayerController::OnshootEnd.Add(this, [&releases] { ++releases; });
    // The event is static: the listener must not outlive this test, however it ends.
    struct Unsubscribe {
        const void* owner;
        ~Unsubscribe() { PlayerController::OnshootEnd.Remove(owner); }
    } unsubscribe{this};
    Frames(2);
    const int thresholds[] = {3, 6, 9};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(thresholds[s]);
        sound.OnClickDown();
        Seconds(0.3f);
        ASSERT_TRUE(loop.isPlaying());
        GameManager::Total_Kills = thresholds[s];
        Frames(1);
        EXPECT_FALSE(loop.isPlaying());
        // Released at the first unlock only; the later ones find the fire button already up.
        EXPECT_EQ(releases, 1);
        Seconds(0.6f);
    }
}

TEST_F(Level1Test, TheMissionOpensInTheNightVisionItAsksFor) {
    for (const bool night : {true, false}) {
        SCOPED_TRACE(night);
        Restart();
        Build(kLevel1);
        engine::GameObject& camera = Create("Main Camera");
        auto& effect = camera.AddComponent<NightVisionImageEffect>();
        effect.SetEnabled(!night);
        look->NightVisionCam = &camera;
        static_cast<Level1Manager*>(mission)->IsNightVision = night;
        SmoothMouseLook::NightVision = !night;
        Frames(2);
        EXPECT_EQ(effect.enabled(), night);
        // The next press of the night-vision button gives the opposite state.
        EXPECT_EQ(SmoothMouseLook::NightVision, !night);
    }
}

TEST_F(StagedUnlockTest, Level5LeavesTheNightVisionAsTheSceneHasIt) {
    Build(kLevel5);
    engine::GameObject& camera = Create("Main Camera");
    auto& effect = camera.AddComponent<NightVisionImageEffect>();
    look->NightVisionCam = &camera;
    SmoothMouseLook::NightVision = false;
    Frames(2);
    EXPECT_TRUE(effect.enabled());
    EXPECT_FALSE(SmoothMouseLook::NightVision);
}

}  // namespace
}  // namespace missions_test

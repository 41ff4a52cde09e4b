// The missions decided by a rule script, played through their real scenes: each shows its own briefing and
// objective, is won by destroying what its rule asks for and ends on the accomplished panel with the profile
// a cleared mission leaves; those that can be lost are lost by what their rule names, on the failure panel.
#include <functional>

#include "engine/ui/text.h"
#include "missions/time_mission.h"
#include "scenes/scene_fixture.h"

namespace {

constexpr const char* kAccomplished = "/Mission/Menus/Accomplished";
constexpr const char* kFailed = "/Mission/Menus/Failed";

class RuleMissionsTest;
using Play = std::function<void(RuleMissionsTest&)>;

struct RuleMission {
    int buildIndex;
    const char* title;
    const char* objective;
    int coins;
    int rank;
    int a;
    Play win;
    Play lose;  // empty: the mission cannot be lost
};

class RuleMissionsTest : public SceneFixture, public ::testing::WithParamInterface<RuleMission> {
  public:
    /// Kills every live unit of these tags at once, as hits that finish them do.
    static Play KillAll(std::vector<std::string> tags) {
        return [tags](RuleMissionsTest& test) {
            for (const std::string& tag : tags) {
                for (engine::GameObject* unit : test.runtime->world().FindAllWithTag(tag)) {
                    if (auto* enemy = unit->FindComponent<EnemyAI>(); enemy && !enemy->Destroyed)
                        enemy->Destroy_Me();
                }
            }
        };
    }
    /// Kills the one unit at `path` and nothing else.
    static Play Kill(std::string path) {
        return [path](RuleMissionsTest& test) {
            engine::GameObject* unit = test.At(path);
            ASSERT_NE(unit, nullptr) << path;
            unit->FindComponent<EnemyAI>()->Destroy_Me();
        };
    }
    /// Sets the unit at `path` down beside the place it must not reach; it drives in by itself.
    static Play Arrive(std::string path, std::string place) {
        return [path, place](RuleMissionsTest& test) {
            engine::GameObject* unit = test.At(path);
            ASSERT_NE(unit, nullptr) << path;
            const glm::vec3 goal = test.At(place)->transform().position();
            unit->transform().SetPosition(goal + glm::vec3(30.0f, 0.0f, 0.0f));
        };
    }
    /// Brings the time limit down to a second from now.
    static Play RunOutOfTime() {
        return [](RuleMissionsTest& test) {
            auto* limit = test.At("/Rules")->FindComponent<TimeMission>();
            ASSERT_NE(limit, nullptr);
            limit->MissionTimeInSec = limit->elapsedSeconds() + 1.0f;
        };
    }

    std::string Label(const std::string& path) {
        engine::GameObject* object = At(path);
        engine::Text* text = object ? object->FindComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<missing>");
    }
    void OpenInPlay(const RuleMission& mission) {
        Open(mission.buildIndex);
        ReadBriefingAndContinue();
        Seconds(1.0f);
        EXPECT_EQ(Label("/Mission/Menus/Briefing/Window/Title"), mission.title);
        EXPECT_EQ(Label("/Mission/Menus/PlayControls/Objective"), mission.objective);
        EXPECT_FALSE(GameManager::LevelCleared || GameManager::GameOver) << "decided before play";
    }
};

TEST_P(RuleMissionsTest, DestroyingWhatTheRuleAsksForClearsTheMission) {
    const RuleMission& mission = GetParam();
    OpenInPlay(mission);
    mission.win(*this);
    ASSERT_TRUE(RunUntil([&] { return Shown(kAccomplished); }, 15.0f))
        << "the accomplished panel never opened";
    Frames(2);
    ProfileStore store = profile();
    const int b = mission.buildIndex;
    EXPECT_EQ(store.GetInt("LevelsCleared"), b - 2);
    EXPECT_EQ(store.GetInt("MissionSelected"), b - 2);
    EXPECT_EQ(store.GetInt("Rank"), mission.rank);
    EXPECT_EQ(store.GetInt("A"), mission.a);
    EXPECT_EQ(store.GetInt("Coins"), mission.coins);
    EXPECT_EQ(Label(std::string(kAccomplished) + "/Window/Title"), "Mission Accomplished!");
    EXPECT_EQ(Label(std::string(kAccomplished) + "/Window/Message"), store.GetString("ClearMessage"));
    EXPECT_NE(store.GetString("ClearMessage"), "");
    EXPECT_FALSE(Shown(kFailed));
    EXPECT_EQ(ErrorsInLog(), "");
}

TEST_P(RuleMissionsTest, WhatTheRuleForbidsFailsTheMission) {
    const RuleMission& mission = GetParam();
    if (!mission.lose) GTEST_SKIP() << "this mission cannot be lost";
    OpenInPlay(mission);
    mission.lose(*this);
    ASSERT_TRUE(RunUntil([&] { return Shown(kFailed); }, 30.0f)) << "the failure panel never opened";
    Frames(2);
    ProfileStore store = profile();
    EXPECT_EQ(store.GetInt("LevelsCleared"), 0);
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetInt("GameOver"), 1);
    EXPECT_EQ(Label(std::string(kFailed) + "/Window/Message"), store.GetString("FailedMessage"));
    EXPECT_NE(store.GetString("FailedMessage"), "");
    // Winning after the loss changes nothing.
    mission.win(*this);
    Seconds(8.0f);
    EXPECT_FALSE(Shown(kAccomplished));
    EXPECT_EQ(profile().GetInt("LevelsCleared"), 0);
    EXPECT_EQ(ErrorsInLog(), "");
}

using T = RuleMissionsTest;
INSTANTIATE_TEST_SUITE_P(
    Missions, RuleMissionsTest,
    ::testing::Values(
        RuleMission{
            4, "TANK COLUMN", "Destroy all 5 tanks of the column", 60, 0, 0, T::KillAll({"Tank"}), {}},
        RuleMission{5,
                    "ROCKET NEST",
                    "Destroy 4 tanks and kill 6 rocket soldiers in the hill camp",
                    70,
                    0,
                    0,
                    T::KillAll({"Tank", "EnemyRPG"}),
                    {}},
        RuleMission{6,
                    "LOCK AND LOAD",
                    "Destroy 5 tanks and 3 soldiers with the lock-on missile",
                    80,
                    0,
                    0,
                    T::KillAll({"Tank", "Human"}),
                    {}},
        RuleMission{8, "DECAPITATION", "Kill the enemy captain before a tank reaches our base", 100, 0, 0,
                    T::Kill("/Town/Captain"), T::Arrive("/Armour/Tank1", "/Rules")},
        RuleMission{10,
                    "RADIO TOWER",
                    "Destroy the radio tower in the desert compound",
                    120,
                    0,
                    0,
                    T::Kill("/Compound/Tower"),
                    {}},
        RuleMission{11, "TOWER AND CAPTAIN TANK",
                    "Destroy the tower before the captain's tank crosses the bridge", 130, 0, 0,
                    T::Kill("/WestBank/Tower"), T::Arrive("/EastBank/EnemyTank2Captain", "/Rules")},
        RuleMission{14, "COMBINED ARMS", "Destroy every enemy unit in eight minutes", 160, 2, 2,
                    T::KillAll({"Human", "EnemyRPG", "Tank", "Heli", "Jet"}), T::RunOutOfTime()}),
    [](const ::testing::TestParamInfo<RuleMission>& param) {
        return "BuildIndex" + std::to_string(param.param.buildIndex);
    });

}  // namespace

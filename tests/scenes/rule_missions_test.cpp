// The missions decided by a rule script, played through their real scenes: each shows its own briefing and
// objective, is won by destroying what its rule asks for and ends on the accomplished panel with the profile
// a cleared mission leaves; those that can be lost are lost by what their rule names, on the failure panel.
#include <functional>

#include "actors/freind_tank_ai.h"
#include "engine/ui/text.h"
#include "missions/time_mission.h"
#include "player/weapon_controller.h"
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
    /// Kills the units at these paths one after another in the same frame, as a lock-on salvo that took
    /// them all would; one already destroyed and removed is skipped.
    static Play KillInTurn(std::vector<std::string> paths) {
        return [paths](RuleMissionsTest& test) {
            for (const std::string& path : paths) {
                if (engine::GameObject* unit = test.At(path)) unit->FindComponent<EnemyAI>()->Destroy_Me();
            }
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
    /// Sets the unit at `path` down inside `place`, as if it had driven there; a unit already destroyed and
    /// removed goes nowhere.
    static Play DriveInto(std::string path, std::string place) {
        return [path, place](RuleMissionsTest& test) {
            engine::GameObject* unit = test.At(path);
            if (!unit) return;
            unit->transform().SetPosition(test.At(place)->transform().position());
        };
    }
    /// Wears our tanks at these paths down with hits until each is destroyed.
    static Play DestroyFriends(std::vector<std::string> paths) {
        return [paths](RuleMissionsTest& test) {
            for (const std::string& path : paths) {
                engine::GameObject* unit = test.At(path);
                ASSERT_NE(unit, nullptr) << path;
                auto* tank = unit->FindComponent<FreindTankAI>();
                for (int hit = 0; hit < 1000 && !tank->Destroyed; ++hit)
                    tank->TakeMessileDamage();
                ASSERT_TRUE(tank->Destroyed) << path;
            }
        };
    }
    /// Leaves every rocket in flight alone until one strikes.
    static Play LetRocketsThrough() {
        return [](RuleMissionsTest&) {};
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

// The final assault has a second way to lose besides the command post: any tank or soldier that reaches the
// headquarters wall. The unit that touches it is counted as a kill, and still the mission is lost.
TEST_F(RuleMissionsTest, AnAttackerAtTheHeadquartersWallLosesTheFinalAssault) {
    Open(27);
    ReadBriefingAndContinue();
    Seconds(1.0f);
    DriveInto("/Front/Attack/Tank0", "/Front/Hq/Wall")(*this);
    ASSERT_TRUE(RunUntil([&] { return Shown(kFailed); }, 10.0f)) << "the failure panel never opened";
    EXPECT_EQ(GameManager::Total_Kills, 1);
    EXPECT_EQ(GameManager::Tanks_destroyed, 1);
    EXPECT_FALSE(Shown(kAccomplished));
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
        RuleMission{9, "CONVOY ESCORT", "Bring our tank through the forest to the depot", 90, 0, 0,
                    T::DriveInto("/Road/Convoy/FriendTank", "/Rules"),
                    T::DestroyFriends({"/Road/Convoy/FriendTank"})},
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
        RuleMission{12, "SAFE PASSAGE", "Get our tank through the town to the bridge", 140, 0, 7,
                    T::DriveInto("/Town/Column/FriendTank", "/Rules"),
                    T::DestroyFriends({"/Town/Column/FriendTank"})},
        RuleMission{13, "HOLD THE LINE", "Stop 14 soldiers and 3 tanks before 5 of our tanks fall", 150, 0, 0,
                    T::KillAll({"Human", "EnemyRPG", "Tank"}),
                    T::DestroyFriends({"/Ridge/Line/FriendTank0", "/Ridge/Line/FriendTank1",
                                       "/Ridge/Line/FriendTank2", "/Ridge/Line/FriendTank3",
                                       "/Ridge/Line/FriendTank4"})},
        RuleMission{14, "COMBINED ARMS", "Destroy every enemy unit in eight minutes", 160, 2, 2,
                    T::KillAll({"Human", "EnemyRPG", "Tank", "Heli", "Jet"}), T::RunOutOfTime()},
        RuleMission{15, "WEAPON DEPOT", "Destroy the weapon depot before 3 of our tanks fall", 170, 0, 0,
                    T::Kill("/Ford/Depot/WeaponStore"),
                    T::DestroyFriends({"/Ford/Hold/FriendTank0", "/Ford/Hold/FriendTank1",
                                       "/Ford/Hold/FriendTank2"})},
        RuleMission{16, "RIVER CROSSING", "Destroy the boat's cover before the boat lands", 190, 0, 0,
                    T::KillAll({"Human", "EnemyRPG", "Heli"}), T::DriveInto("/FarBank/Boat", "/Rules")},
        RuleMission{17, "HELICOPTER HUNT",
                    "Shoot down all 5 transport helicopters before one reaches the base", 185, 0, 0,
                    T::KillAll({"Heli"}), T::DriveInto("/AirGroup/Transport0", "/Rules")},
        RuleMission{18, "JEEP PATROL", "Destroy all 6 jeeps before one reaches the checkpoint", 180, 0, 0,
                    T::KillAll({"Tank"}), T::DriveInto("/Patrol/Jeep0", "/Rules")},
        RuleMission{19, "AIR COVER", "Bring our tanks to the outpost: losing two loses the mission", 195, 0,
                    0, T::DriveInto("/Pass/Convoy/FriendTank2", "/Rules"),
                    T::DestroyFriends({"/Pass/Convoy/FriendTank0", "/Pass/Convoy/FriendTank1"})},
        RuleMission{20, "WAREHOUSES", "Destroy the 3 warehouses before a supply truck reaches the yard", 200,
                    3, 3, T::KillAll({"Selector"}), T::Arrive("/Trucks/Truck1", "/Rules")},
        RuleMission{21, "MARKET DAY",
                    "Defuse the 3 bombers away from the civilians, all within the countdown", 210, 0, 0,
                    T::KillInTurn({"/Bombers/Bomber0", "/Bombers/Bomber1", "/Bombers/Bomber2"}),
                    T::Kill("/Bombers/Bomber1")},
        RuleMission{22, "SUPPLY DROP", "Destroy the 6 tanks and 10 soldiers before a tank reaches the crates",
                    220, 0, 8, T::KillAll({"Human", "EnemyRPG", "Tank"}),
                    T::DriveInto("/Armour/West/Tank0", "/Rules")},
        RuleMission{23,
                    "FORTRESS",
                    "Destroy 3 tanks to bring the fortress tower down",
                    230,
                    0,
                    0,
                    T::KillAll({"Tank"}),
                    {}},
        RuleMission{24, "MINEFIELD", "Kill all 13 enemies beyond the minefield before our lead tank falls",
                    240, 0, 0, T::KillAll({"Human", "EnemyRPG", "Tank"}),
                    T::DestroyFriends({"/Front/Column/FriendTank0"})},
        RuleMission{25, "JET STRIKE", "Destroy both radar towers and make 11 kills before the base falls",
                    250, 0, 0, T::KillAll({"Human", "Tank", "Jet", "Selector"}),
                    T::DriveInto("/Front/Road/Tank0", "/BaseGate")},
        RuleMission{26, "ROCKET ALLEY",
                    "Destroy the 5 launchers and their guards before a rocket hits the dump", 260, 0, 0,
                    T::KillAll({"Human", "EnemyRPG"}), T::LetRocketsThrough()},
        RuleMission{27, "FINAL ASSAULT", "Kill all 24 attackers before they reach our headquarters", 300, 0,
                    0, T::KillAll({"Human", "EnemyRPG", "Tank", "Heli", "Jet"}),
                    T::DestroyFriends({"/Front/Hq/CommandPost"})}),
    [](const ::testing::TestParamInfo<RuleMission>& param) {
        return "BuildIndex" + std::to_string(param.param.buildIndex);
    });

// An escort is a real task only if the ambush, left to fire, destroys what the player escorts before it
// arrives: a player who closes the briefing and does nothing loses.
class UnansweredAmbushTest : public SceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UnansweredAmbushTest, DestroysTheEscortedTankOfAPlayerWhoDoesNothing) {
    Open(GetParam());
    ReadBriefingAndContinue();
    ASSERT_TRUE(RunUntil([&] { return Shown(kFailed) || Shown(kAccomplished); }, 300.0f))
        << "the mission was still undecided after five minutes";
    EXPECT_TRUE(Shown(kFailed)) << "our tank reached its goal through an ambush nobody answered";
    EXPECT_TRUE(FreindTankAI::StaticDestroyed);
    EXPECT_EQ(GameManager::friendKilled, 1);
}

INSTANTIATE_TEST_SUITE_P(EscortMissions, UnansweredAmbushTest, ::testing::Values(9, 12),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "BuildIndex" + std::to_string(param.param);
                         });

}  // namespace

namespace {

class SupplyDropTest : public SceneFixture {};

// The supply panel sells the missile weapon in the mission: short of the price it says so and spends
// nothing; with the price the missile button appears and arms the drone; a second purchase spends nothing.
TEST_F(SupplyDropTest, ThePanelSellsTheMissileOnceForTheWholePrice) {
    const std::string missileButton = "/Mission/Drone/WeaponHud/Weapon1";
    Open(22);
    ReadBriefingAndContinue();
    EXPECT_FALSE(Shown(missileButton)) << "the missile comes only from the crates";
    profile().SetInt("Coins", 9);
    ASSERT_TRUE(Press("/Supply/Panel/BuyCoins"));
    Frames(1);
    EXPECT_TRUE(Shown("/Supply/Short"));
    EXPECT_FALSE(Shown(missileButton));
    EXPECT_EQ(profile().GetInt("Coins"), 9);
    ASSERT_TRUE(Press("/Supply/Short/Window/Close"));
    Frames(1);
    EXPECT_FALSE(Shown("/Supply/Short"));

    profile().SetInt("Coins", 10);
    profile().SetInt("Money", 20000);
    ASSERT_TRUE(Press("/Supply/Panel/BuyCoins"));
    Frames(1);
    EXPECT_EQ(profile().GetInt("Coins"), 0);
    ASSERT_TRUE(Press(missileButton)) << "the bought missile cannot be picked";
    Frames(1);
    const auto* rack = At("/Mission/Drone/CameraRig/Main Camera/Fighter")->FindComponent<WeaponController>();
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->CurrentWeapon, WeaponController::kMissile);
    ASSERT_TRUE(Press("/Supply/Panel/BuyCash"));
    Frames(1);
    EXPECT_EQ(profile().GetInt("Money"), 20000) << "charged for a missile already in hand";
    EXPECT_EQ(ErrorsInLog(), "");
}

}  // namespace

// The two staged-weapon missions played through their real scenes: the intro flight ends on the briefing,
// continuing hands the drone back, every third kill unlocks the next weapon and flies the drone over a new
// group, and the tenth kill ends on the accomplished panel with the profile a cleared mission leaves.
#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "scenes/scene_fixture.h"

namespace {

constexpr const char* kPlayControls = "/Mission/Menus/PlayControls";
constexpr const char* kAccomplished = "/Mission/Menus/Accomplished";
constexpr const char* kRig = "/Mission/Drone/CameraRig";
constexpr const char* kWeapons = "/Mission/Drone/WeaponHud/Weapon";
constexpr const char* kLocks = "/WeaponLocks/Lock";

struct StagedMission {
    int buildIndex;
    int coins;
    int rank;  // 0: the mission sets no rank
    int a;
};

class StagedMissionsTest : public SceneFixture, public ::testing::WithParamInterface<StagedMission> {
  protected:
    /// Kills one live unit of the groups now in play, as a hit that finishes it does.
    bool KillOne() {
        for (EnemyAI* unit : runtime->world().FindObjectsOfType<EnemyAI>()) {
            if (unit->Destroyed) continue;
            unit->Destroy_Me();
            return true;
        }
        return false;
    }

    /// How many live units the camera sees inside its view.
    int UnitsInView() {
        engine::Camera* camera = At(std::string(kRig) + "/Main Camera")->FindComponent<engine::Camera>();
        int seen = 0;
        for (EnemyAI* unit : runtime->world().FindObjectsOfType<EnemyAI>()) {
            if (unit->Destroyed) continue;
            const glm::vec3 p = camera->WorldToViewportPoint(unit->transform().position());
            if (p.z > 0.0f && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f) ++seen;
        }
        return seen;
    }
};

TEST_P(StagedMissionsTest, TenKillsThroughThreeUnlocksClearTheMission) {
    const StagedMission mission = GetParam();
    Open(mission.buildIndex);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(Shown(kLocks + std::to_string(slot))) << "padlock " << slot;
    }
    ReadBriefingAndContinue();
    Seconds(1.0f);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_FALSE(Shown(kWeapons + std::to_string(slot)))
            << "weapon " << slot << " shown before its stage";
    }
    EXPECT_GT(UnitsInView(), 0) << "the first group is not under the drone's post";

    const std::string vantage[] = {"/Vantage/Point1", "/Vantage/Point2", "/Vantage/Point3"};
    for (int kill = 1; kill <= 10; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ASSERT_TRUE(KillOne()) << "no live unit left to kill";
        Seconds(0.3f);
        if (kill % 3 != 0 || kill == 10) continue;
        const int stage = kill / 3;
        EXPECT_TRUE(Shown(kWeapons + std::to_string(stage))) << "the unlocked weapon's button";
        EXPECT_FALSE(Shown(kLocks + std::to_string(stage))) << "its padlock";
        // The flight ends above the stage's vantage point, with that stage's group below it.
        const glm::vec3 goal = At(vantage[stage - 1])->transform().position();
        const bool arrived = RunUntil(
            [&] {
                const glm::vec3 at = At(kRig)->transform().position();
                return glm::distance(glm::vec2(at.x, at.z), glm::vec2(goal.x, goal.z)) < 0.5f;
            },
            10.0f);
        EXPECT_TRUE(arrived) << "the drone never reached " << vantage[stage - 1];
        Seconds(1.0f);
        EXPECT_GT(UnitsInView(), 0) << "no unit under the drone at " << vantage[stage - 1];
    }
    ASSERT_TRUE(RunUntil([&] { return Shown(kAccomplished); }, 10.0f))
        << "the accomplished panel never opened";
    EXPECT_FALSE(Shown(kPlayControls));

    ProfileStore store = profile();
    const int b = mission.buildIndex;
    EXPECT_EQ(store.GetInt("LevelsCleared"), b - 2);
    EXPECT_EQ(store.GetInt("MissionSelected"), b - 2);
    EXPECT_EQ(store.GetInt("A"), mission.a);
    EXPECT_EQ(store.GetInt("Rank"), mission.rank);
    EXPECT_EQ(store.GetInt("Coins"), mission.coins);
    auto label = [&](const std::string& path) {
        engine::GameObject* object = At(std::string(kAccomplished) + "/Window/" + path);
        engine::Text* text = object ? object->FindComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<missing>");
    };
    EXPECT_EQ(label("Coins/Value"), std::to_string(mission.coins));
    EXPECT_EQ(label("Cash/Value"), std::to_string(GameManager::LevelCash));
    EXPECT_NE(label("Time/Value"), "00:00") << "the mission clock never ran";
    EXPECT_EQ(ErrorsInLog(), "");
}

INSTANTIATE_TEST_SUITE_P(BasicTrainingAndNightShift, StagedMissionsTest,
                         ::testing::Values(StagedMission{3, 50, 0, 6}, StagedMission{7, 80, 1, 1}),
                         [](const ::testing::TestParamInfo<StagedMission>& param) {
                             return "BuildIndex" + std::to_string(param.param.buildIndex);
                         });

}  // namespace

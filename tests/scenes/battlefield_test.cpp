// The battlefield drill: one of every unit in a small valley (tests/scenes/data/battlefield.json), played for
// a minute by the built-in pilot. Each unit must be seen doing its job, and the pilot must keep to the rules
// a player is held to.
#include <gtest/gtest.h>

#include <set>

#include "actors/check_effected_crowd.h"
#include "actors/crowd_ai.h"
#include "actors/freind_tank_ai.h"
#include "actors/helicoptor_ai.h"
#include "actors/mines_ai.h"
#include "actors/rpg.h"
#include "actors/rpg_shooter.h"
#include "actors/waypoint_move.h"
#include "app/autopilot.h"
#include "core/vocabulary.h"
#include "scenes/scene_fixture.h"

namespace {

// Each test starts with the three static stop flags cleared, because static members outlive the
// runtime and would carry over a value left by an earlier test in the same process.
class BattlefieldTest : public SceneFixture {
  protected:
    BattlefieldTest() {
        FreindTankAI::stop = false;
        RPG_Shooter::stop = false;
        WaypointMove::stop = false;
    }
    // Loads the scene from its file instead of by build index, then runs one frame so that the
    // counts and positions a test takes next come from a world that has already stepped.
    void Load() {
        engine::LoadError error;
        const auto file =
            std::filesystem::path(VALKORETH_SOURCE_DIR) / "tests" / "scenes" / "data" / "battlefield.json";
        ASSERT_TRUE(runtime->scenes().LoadSceneFile(file, error)) << error.ToString();
        Frames(1);
    }
};

TEST_F(BattlefieldTest, EveryUnitActsInAMinuteOfAutoplay) {
    Load();
    Autopilot pilot(*runtime);
    engine::Ref<engine::GameObject> escort = At("/FriendTank");
    ASSERT_TRUE(escort);
    const glm::vec3 escortStart = escort->transform().position();
    // The two distances are measured differently. The escort's is its greatest straight-line
    // distance from the start, so driving to and fro does not add up; the civilian's is the sum of
    // its steps, so 6 units out and 6 back make 12 and pass the limit of 10.
    float escortTravel = 0.0f;
    float civilianTravel = 0.0f;
    engine::Ref<engine::GameObject> civilian = At("/Civilian0");
    glm::vec3 civilianLast = civilian->transform().position();
    // Keyed by address, so a shot seen in many frames counts once. The pointers are never
    // dereferenced, as the objects may be gone by then; a reused address can only make a count too
    // low.
    std::set<const engine::GameObject*> heliShots, jetMissiles, rockets;
    bool zoneRed = false, intercepted = false;
    int civiliansHurt = 0;
    const size_t mines = runtime->world().FindObjectsOfType<MinesAI>().size();
    const size_t civilians = runtime->world().FindAllWithTag(tags::kCrowd).size();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        pilot.Step();
        Frames(1);
        if (escort)
            escortTravel = std::max(escortTravel, glm::distance(escort->transform().position(), escortStart));
        if (civilian) {
            civilianTravel += glm::distance(civilian->transform().position(), civilianLast);
            civilianLast = civilian->transform().position();
        }
        for (engine::GameObject* shot : runtime->world().FindAllWithTag(tags::kBulletEnemy))
            heliShots.insert(shot);
        for (engine::GameObject* missile : runtime->world().FindAllWithTag(tags::kEnemyMessile))
            jetMissiles.insert(missile);
        for (RPG* rocket : runtime->world().FindObjectsOfType<RPG>()) {
            rockets.insert(&rocket->gameObject());
            // Latched, because a rocket may be gone before the loop ends; the zone check below
            // does the same for a crowd that leaves again.
            intercepted = intercepted || rocket->intercepted();
        }
        for (CheckEffectedCrowd* zone : runtime->world().FindObjectsOfType<CheckEffectedCrowd>(true)) {
            zoneRed = zoneRed || !zone->Crowd_Array.empty();
        }
        // Overwritten each frame, so the final check sees the last frame's loss. A crowd larger
        // than at the start gives a negative number, which fails that check too.
        civiliansHurt = static_cast<int>(civilians - runtime->world().FindAllWithTag(tags::kCrowd).size());
    }
    EXPECT_GT(escortTravel, 10.0f) << "the friendly tank drives its route";
    EXPECT_GT(civilianTravel, 10.0f) << "the crowd wanders";
    EXPECT_GE(heliShots.size(), 2u) << "the gunners and helicopters fire bursts";
    EXPECT_GE(jetMissiles.size(), 2u) << "the jet fires missile pairs";
    EXPECT_TRUE(zoneRed) << "the bomber's zone takes in civilians";
    EXPECT_FALSE(rockets.empty()) << "the launcher fires";
    EXPECT_TRUE(intercepted) << "the pilot taps a rocket and it is intercepted";
    EXPECT_LT(runtime->world().FindObjectsOfType<MinesAI>().size(), mines) << "the sweeper sets off a mine";
    EXPECT_EQ(civiliansHurt, 0) << "no civilian comes to harm";
    EXPECT_EQ(ErrorsInLog(), "");
}

}  // namespace

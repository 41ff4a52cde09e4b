// Friendly units through real frames: their routes, the shared halt when one of them is attacked, and how
// they die.
#include <gtest/gtest.h>

#include <vector>

#include "actors/actor_fixture.h"
#include "actors/enemy_ai.h"
#include "actors/enemy_shooting.h"
#include "actors/freind_tank_ai.h"
#include "core/vocabulary.h"

namespace {

// Builds friendly units as solid tagged objects, steps the engine frame by frame and reads back
// where each unit drives, how much health it has and whether it still exists. Hits arrive through
// the fixture's Hit with the tag of the striking object, while missile damage is applied by a
// direct call. The halt, the kill counter and the mission flags are statics shared by the units,
// so one unit's hit shows in another's movement. Routes and speeds are set before a unit's first
// frame. The last test turns to an enemy gunner and the unit it sits on.
class FreindTankTest : public ActorFixture {
  protected:
    FreindTankAI& Unit(glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject& object = Solid("FriendTank", position, std::string(tags::kFriend));
        return object.AddComponent<FreindTankAI>();
    }
    /// The waypoints the unit heads for, one entry per change, over `seconds`.
    std::vector<int> Visits(FreindTankAI& unit, float seconds) {
        // Seeded with the waypoint held before any frame runs, which is why the expected lists
        // begin with 0.
        std::vector<int> visits{unit.currentPoint()};
        // Counts 60 frames to the second and truncates: 5.5 s gives 330 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            // Compared with the latest entry, not the whole list, so a waypoint that comes up
            // again on a second lap is recorded again.
            if (unit.currentPoint() != visits.back()) visits.push_back(unit.currentPoint());
        }
        return visits;
    }
};

TEST_F(FreindTankTest, ARouteEndsOnItsLastWaypointOrLoopsThroughAllOfThem) {
    struct Case {
        bool loop;
        std::vector<int> visits;
    };
    // A looping route visits its last waypoint too before it starts over.
    const Case cases[] = {{true, {0, 1, 2, 3, 0, 1}}, {false, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "one way");
        GameManager::StartMission = true;
        FreindTankAI& unit = Unit();
        unit.PatrolPoint = &Route({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}});
        // At 20 units a second each 20-unit side takes about 1 s. The unit starts on waypoint 0,
        // so a looping one heads for 1 again after about 4 s, well inside the 5.5 s watched.
        unit.moveSpeed = 20.0f;
        unit.Loop = c.loop;
        const std::vector<int> visits = Visits(unit, 5.5f);
        // Has to hold before the next check, which would otherwise form an iterator past the end.
        // A looping unit may log more than the six expected entries, so just that prefix is
        // compared.
        ASSERT_GE(visits.size(), c.visits.size());
        EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + static_cast<long>(c.visits.size())),
                  c.visits);
        if (!c.loop) {
            EXPECT_EQ(visits.size(), c.visits.size()) << "and goes nowhere after the last";
        }
        if (!c.loop) {
            EXPECT_NEAR(glm::distance(unit.transform().position(), glm::vec3(0, 0, 20)), 0.0f, 1e-3f)
                << "stays on its last waypoint";
        }
        // The unit goes before the next case puts another one on the same spot.
        runtime->Destroy(unit.gameObject());
        Frames(1);
    }
}

TEST_F(FreindTankTest, AnAttackHaltsEveryFriendlyUnitForAFewSeconds) {
    GameManager::StartMission = true;
    FreindTankAI& hit = Unit({0, 0, 0});
    FreindTankAI& other = Unit({40, 0, 0});
    hit.PatrolPoint = &Route({{0, 0, 0}, {0, 0, 200}});
    other.PatrolPoint = &Route({{40, 0, 0}, {40, 0, 200}});
    hit.moveSpeed = other.moveSpeed = 5.0f;
    // Lets both units start and take up their routes before the hit.
    Frames(2);
    Hit(hit.gameObject(), std::string(tags::kBulletEnemy));
    EXPECT_TRUE(FreindTankAI::stop);
    // Read once the halt is on; the exact comparison below then tolerates no creeping during the
    // 2.5 s.
    const glm::vec3 held = other.transform().position();
    Seconds(2.5f);
    EXPECT_EQ(other.transform().position(), held) << "the other unit halts too";
    // Brings the total to 4.5 s. With the halt over at 4 s, about 0.5 s of driving at 5 units a
    // second remains: some 2.5 units against the 1 required.
    Seconds(2.0f);
    EXPECT_FALSE(FreindTankAI::stop);
    EXPECT_GT(other.transform().position().z, held.z + 1.0f) << "both drive on 4 s after the attack";
    EXPECT_LT(hit.totalHealth(), 1.0f);
}

// A grenade kills without attacking anyone in particular; the halt it starts must still end.
TEST_F(FreindTankTest, AfterAGrenadeKillTheSurvivorsDriveOn) {
    GameManager::StartMission = true;
    FreindTankAI& victim = Unit({0, 0, 0});
    FreindTankAI& survivor = Unit({40, 0, 0});
    survivor.PatrolPoint = &Route({{40, 0, 0}, {40, 0, 200}});
    survivor.moveSpeed = 5.0f;
    Frames(2);
    // Taken before the hit, because the plain reference must not be used once the unit is removed;
    // the Ref turns false instead.
    engine::Ref<FreindTankAI> dead(&victim);
    Hit(victim.gameObject(), std::string(tags::kGrenad));
    EXPECT_EQ(GameManager::friendKilled, 1);
    EXPECT_TRUE(FreindTankAI::StaticDestroyed);
    // Ten frames are about 0.17 s, just past the 0.1 s delay.
    Frames(10);
    EXPECT_FALSE(dead) << "removed 0.1 s after the blast";
    const glm::vec3 held = survivor.transform().position();
    Seconds(6.0f);
    EXPECT_FALSE(FreindTankAI::stop);
    EXPECT_GT(survivor.transform().position().z, held.z + 1.0f);
}

TEST_F(FreindTankTest, HealthAndTheDecidedMission) {
    FreindTankAI& unit = Unit();
    Frames(1);
    engine::Ref<FreindTankAI> ref(&unit);
    // Single precision throughout: a hundred missiles at 0.01 leave the unit alive, the 101st kills.
    for (int i = 0; i < 100; ++i)
        unit.TakeMessileDamage();
    // Together with the check after the next call this pins the limit from both sides, so a change
    // in the damage per missile shows up here.
    EXPECT_FALSE(unit.Destroyed);
    unit.TakeMessileDamage();
    EXPECT_TRUE(unit.Destroyed);
    EXPECT_EQ(GameManager::friendKilled, 1);
    Frames(1);
    EXPECT_FALSE(ref);

    FreindTankAI& spared = Unit();
    Frames(1);
    // Set after the unit has had its first frame, so the flag has to be read when the hit lands,
    // not when the unit starts.
    GameManager::LevelCleared = true;
    Hit(spared.gameObject(), std::string(tags::kBulletEnemy));
    Hit(spared.gameObject(), std::string(tags::kGrenad));
    EXPECT_FALSE(spared.Destroyed) << "a decided mission spares the unit from bullets and grenades";
    EXPECT_FLOAT_EQ(spared.totalHealth(), 1.0f);
    spared.TakeMessileDamage();
    EXPECT_LT(spared.totalHealth(), 1.0f) << "but not from aircraft missiles";
}

TEST_F(FreindTankTest, AGunnerPicksTheNearestCandidateAndHaltsItsUnitWhileFiring) {
    GameManager::StartMission = true;
    engine::GameObject& near = Solid("Near", {10, 0, 0});
    engine::GameObject& far = Solid("Far", {0, 0, 12});
    engine::GameObject& gunnerObject = Object("Gunner");
    auto& enemy = gunnerObject.AddComponent<EnemyAI>();
    auto& gunner = gunnerObject.AddComponent<EnemyShooting>();
    // The candidates are 10 and 12 away from the gunner, both within the range of 15.
    gunner.Targets = {&near, &far};
    Frames(1);
    EXPECT_FLOAT_EQ(gunner.MinDistance, 15.0f) << "a range of 0 becomes 15";
    gunner.InstantiateRPG();
    EXPECT_EQ(gunner.target.get(), &near);
    EXPECT_TRUE(gunner.StartShooting);
    EXPECT_TRUE(enemy.StopMe);
    EXPECT_EQ(Count("Particle"), 1) << "a muzzle flash";
    Seconds(0.2f);
    EXPECT_EQ(Count("Particle"), 0) << "and it goes: flashes carry a light and must not pile up";
    // The first candidate gone: the other one is taken only when nearer than the last decision's distance.
    runtime->Destroy(near);
    Frames(1);
    gunner.InstantiateRPG();
    EXPECT_EQ(gunner.target.get(), nullptr) << "the chosen target is gone and 12 is not below 10";
    EXPECT_FALSE(gunner.StartShooting);
    EXPECT_FALSE(enemy.StopMe) << "a gunner that stops firing releases its unit";
    // At 5 the remaining candidate beats the remembered 10 and is accepted.
    far.transform().SetPosition({0, 0, 5});
    gunner.InstantiateRPG();
    EXPECT_EQ(gunner.target.get(), &far);
    EXPECT_FLOAT_EQ(gunner.chosenDistance(), 5.0f);
}

}  // namespace

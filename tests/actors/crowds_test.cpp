// Civilians, the bomber's blast zone and what the bomber's death decides, through real frames.
#include <gtest/gtest.h>

#include "actors/actor_fixture.h"
#include "actors/check_effected_crowd.h"
#include "actors/crowd_ai.h"
#include "actors/enemy_ai.h"
#include "core/vocabulary.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {

class CrowdsTest : public ActorFixture {
  protected:
    // The manager has to exist before the bombers die, since their deaths change its BomberCount
    // and lead to its verdict.
    CrowdsTest() {
        manager = &Object("GameManager").AddComponent<GameManager>();
        red = std::make_shared<engine::Material>();
    }
    CrowdAI& Civilian(glm::vec3 position) {
        engine::GameObject& person = Solid("Civilian", position, std::string(tags::kCrowd));
        person.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        engine::GameObject& body = runtime->CreateObject("Body", &person.transform());
        auto& skin = body.AddComponent<engine::SkinnedMeshRenderer>();
        // Each civilian gets a material of its own, different from the shared red one. Red()
        // compares pointers, so being red means using that very object and not merely looking the
        // same.
        skin.material = std::make_shared<engine::Material>();
        auto& civilian = person.AddComponent<CrowdAI>();
        civilian.MuscleSkinnedMesh = &skin;
        civilian.MaterialRed = red;
        return civilian;
    }
    /// A bomber with its zone, a trigger of radius 5 around it.
    EnemyAI& Bomber(glm::vec3 position) {
        engine::GameObject& man = Solid("Bomber", position, std::string(tags::kHuman));
        auto& enemy = man.AddComponent<EnemyAI>();
        enemy.Red_Zone = true;
        // The zone is a child of the bomber, so it moves with him. Its trigger is separate from
        // the solid box on the man, which is the one that projectiles strike.
        engine::GameObject& zone = runtime->CreateObject("Zone", &man.transform());
        zone.transform().SetLocalPosition(glm::vec3(0.0f));
        zone.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& sphere = zone.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(5.0f);
        sphere.SetIsTrigger(true);
        zone.AddComponent<CheckEffectedCrowd>();
        return enemy;
    }
    bool Red(const CrowdAI& civilian) const { return civilian.MuscleSkinnedMesh->material == red; }

    GameManager* manager = nullptr;
    std::shared_ptr<engine::Material> red;
};

TEST_F(CrowdsTest, ACivilianInTwoZonesIsListedInTheFirstOnly) {
    EnemyAI& first = Bomber({0, 0, 0});
    EnemyAI& second = Bomber({6, 0, 0});
    CrowdAI& civilian = Civilian({30, 0, 0});
    Frames(2);
    // Bomber() does not fill in EffectedCrowd, so it is read after the units have had frames to
    // start. These are references, so later checks see the lists as they change.
    const auto& firstList = first.EffectedCrowd->Crowd_Array;
    const auto& secondList = second.EffectedCrowd->Crowd_Array;
    // The zones span x -5 to 5 and 1 to 11. The civilian's box reaches 1 unit either side, so at
    // -2 it is in the first zone alone, and at 3 it is in both.
    civilian.transform().SetPosition({-2, 0, 0});
    Frames(3);
    EXPECT_TRUE(Red(civilian));
    EXPECT_EQ(firstList.size(), 1u);
    civilian.transform().SetPosition({3, 0, 0});
    Frames(3);
    EXPECT_EQ(secondList.size(), 0u) << "already registered by the first zone";
    civilian.transform().SetPosition({-2, 0, 0});
    Frames(3);
    EXPECT_FALSE(Red(civilian)) << "leaving the second zone restores the normal look";
    EXPECT_FALSE(civilian.Registered);
    EXPECT_EQ(firstList.size(), 1u) << "still listed by the first zone until it leaves that one";
}

TEST_F(CrowdsTest, TheBombersDeathDecidesByItsZone) {
    // Three bombers with empty zones: two raise the event, the third wins the mission.
    manager->BomberCount = 3;
    int raised = 0;
    // The event is static and the handler captures a local, so it must be removed before the test
    // returns. The address of the counter serves as the key for that.
    CheckEffectedCrowd::OneBomber_is_Dead_Event.Add(&raised, [&raised] { ++raised; });
    std::vector<EnemyAI*> bombers{&Bomber({0, 0, 0}), &Bomber({100, 0, 0}), &Bomber({200, 0, 0})};
    Frames(2);
    for (EnemyAI* bomber : bombers) {
        bomber->Destroy_Me();
        Frames(1);
    }
    CheckEffectedCrowd::OneBomber_is_Dead_Event.Remove(&raised);
    EXPECT_EQ(raised, 2);
    // Two deaths lower the count from 3 to 2 to 1. The last bomber leads to the win instead, so
    // the count stays at 1 and the event is not raised a third time.
    EXPECT_EQ(manager->BomberCount, 1);
    Seconds(3.5f);
    EXPECT_TRUE(GameManager::LevelCleared);
    EXPECT_FALSE(GameManager::GameOver);
}

TEST_F(CrowdsTest, ABomberKilledWithACivilianInsideTakesItAndFailsTheMission) {
    // Three are declared but one is built, so the failure cannot be put down to having run out of
    // bombers.
    manager->BomberCount = 3;
    EnemyAI& bomber = Bomber({0, 0, 0});
    CrowdAI& civilian = Civilian({2, 0, 0});
    engine::Ref<CrowdAI> ref(&civilian);
    Frames(3);
    bomber.Destroy_Me();
    Frames(1);
    EXPECT_FALSE(ref) << "the civilian dies with the bomber";
    Seconds(3.5f);
    EXPECT_TRUE(GameManager::GameOver) << "even with other bombers left";
}

TEST_F(CrowdsTest, CiviliansWanderTheirWaypoints) {
    CrowdAI& walker = Civilian({0, 0, 0});
    walker.random = false;
    walker.moveSpeed = 30.0f;
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(10, 0, 10)})
        walker.patrol.emplace_back(&Object("P", p));
    // Holds the changes of waypoint, not one entry a frame. The run must be long enough for five
    // entries, because the check compares the first five: one full lap and the start of the next.
    std::vector<int> visits{0};
    // StartMission is still false here, so this also shows that civilians walk before the mission
    // starts.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        if (walker.currentPoint() != visits.back()) visits.push_back(walker.currentPoint());
    }
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
}

}  // namespace

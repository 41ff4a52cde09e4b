// Curves, route vehicles, spawners and breakable scenery through real frames, and the scene data errors of
// the battlefield's required references.
#include <gtest/gtest.h>

#include "actors/actor_fixture.h"
#include "actors/bezier.h"
#include "actors/bezier_random_spline.h"
#include "actors/both_collider_checking.h"
#include "actors/disable_targets.h"
#include "actors/distructable_object.h"
#include "actors/distructible_buildings.h"
#include "actors/spawner.h"
#include "actors/waypoint_move.h"
#include "core/vocabulary.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Moves objects along curves and routes, sets off tagged blasts at chosen distances and reads the
// outcome from waypoints, parents, materials and rigid bodies. Most tests build their objects in
// code, let a frame or more pass so that components start, and then act on them; the last one
// writes scene files and checks the loader's error instead. The fixture's constructor puts a
// GameManager in the world first, because wrecked parts are compared with its destroyed material
// and burnt ones with the shader of the same lookup. Route vehicles also share a static halt flag,
// so a blast on one reaches the rest.
class MoversTest : public ActorFixture {
  protected:
    // Runs before each test body, so the manager and its wreck materials are there when a blast
    // needs them. Wrecked vehicles take the material itself; burnt buildings are recognised by the
    // shader.
    MoversTest() {
        manager = &Object("GameManager").AddComponent<GameManager>();
        manager->DestroyedMaterial = std::make_shared<engine::Material>();
        manager->DestroyedShader = engine::Shader::Find("Destroyed");
    }
    /// An object with two rendered parts, one at its centre and one 15 units to the side.
    engine::GameObject& TwoParts(glm::vec3 position) {
        engine::GameObject& whole = Object("Whole", position);
        for (float x : {0.0f, 15.0f}) {
            engine::GameObject& part = runtime->CreateObject("Part", &whole.transform());
            part.transform().SetLocalPosition({x, 0, 0});
            // A material of its own for each part, so that burning one part cannot make the other
            // look burnt as well.
            part.AddComponent<engine::MeshRenderer>().material = std::make_shared<engine::Material>();
        }
        return whole;
    }
    // The part must carry a MeshRenderer with a material, since both are dereferenced unchecked.
    // The shader is compared by identity with the one the constructor looked up under the same
    // name.
    static bool Burnt(const engine::GameObject& part) {
        return part.FindComponent<engine::MeshRenderer>()->material->shader() ==
               engine::Shader::Find("Destroyed");
    }
    // Points at a component of an object created through the fixture; this class does not own it.
    GameManager* manager = nullptr;
};

TEST(Bezier, EndsMidpointAndTangents) {
    const glm::vec3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 1, 0), p3(3, 0, 0);
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, 0.0f), p0);
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, 1.0f), p3);
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, -2.0f), p0) << "the parameter is clamped";
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, 3.0f), p3);
    // At one half the cubic is (p0 + 3*p1 + 3*p2 + p3) / 8: x = (0 + 3 + 6 + 3) / 8 = 1.5 and y =
    // 3 / 8 = 0.375. Both are exact in binary, so plain equality works.
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), glm::vec3(1.5f, 0.375f, 0.0f));
    // The end tangents follow the control polygon: (3, 0, 0) at the start and 3 * (1, -1, 0) = (3,
    // -3, 0) at the end.
    EXPECT_EQ(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.0f), 3.0f * (p1 - p0));
    EXPECT_EQ(Bezier::GetFirstDerivative(p0, p1, p2, p3, 1.0f), 3.0f * (p3 - p2));
}

TEST_F(MoversTest, ARandomSplineChainsSmoothCurvesInsideItsCube) {
    engine::GameObject& object = Object("Wanderer", {0, 10, 0});
    auto& spline = object.AddComponent<BezierRandomSpline>();
    Frames(1);
    EXPECT_EQ(spline.gizmoPoints().size(), 4u);
    // Replaces the generated points with known ones, so the shared end and the mirrored point can
    // be worked out by hand.
    spline.points = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    spline.AddCurve();
    EXPECT_EQ(spline.points[0], glm::vec3(3, 0, 0));
    // The mirror is 2 * p3 - p2 = (6 - 2, 0 - 1, 0). It keeps the tangent continuous where the two
    // curves join.
    EXPECT_EQ(spline.points[1], glm::vec3(4, -1, 0)) << "the old p2 mirrored about the shared end";
    EXPECT_EQ(spline.gizmoPoints().size(), 7u);
    // Each curve adds three points, so the count runs 7, 10, 13, 16, 19, 22 and then 25, which
    // exceeds 23 and drops back to 22.
    for (int i = 0; i < 6; ++i)
        spline.AddCurve();
    EXPECT_EQ(spline.gizmoPoints().size(), 22u) << "the history keeps at most 23 points, three at a time";
    // Wandering for a while never leaves the cube around the start ([-5, 5] × [5, 15] × [-5, 5]).
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        // The mirrored point may lie outside; the drawn ones may not.
        for (size_t p = 2; p < spline.points.size(); ++p) {
            const glm::vec3 point = spline.points[p];
            ASSERT_LE(std::abs(point.x), 5.0f);
            // The cube is centred on the object's start, which is 10 up, hence the offset on this
            // axis alone.
            ASSERT_LE(std::abs(point.y - 10.0f), 5.0f);
            ASSERT_LE(std::abs(point.z), 5.0f);
        }
    }
}

TEST_F(MoversTest, ALoopingVehicleVisitsEveryWaypointAndABlastBreaksItAndHaltsTheOthers) {
    engine::GameObject& vehicle = TwoParts({0, 0, 0});
    auto& mover = vehicle.AddComponent<WaypointMove>();
    mover.Loop = true;
    // At 60 units a second the vehicle covers 1 unit a frame. The legs are 10, 10 and about 14.1
    // long, so a lap takes some 35 frames and the 90 below hold two.
    mover.moveSpeed = 60.0f;
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(10, 0, 10)})
        mover.patrol.emplace_back(&Object("P", p));
    std::vector<int> visits{0};
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        if (mover.Currentpoint != visits.back()) visits.push_back(mover.Currentpoint);
    }
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}))
        << "the last waypoint is visited before the route starts over";

    // 100 units off, far beyond the blasts' reach, so if this vehicle stops it can only be through
    // the shared flag.
    engine::GameObject& other = Object("Other", {100, 0, 0});
    auto& otherMover = other.AddComponent<WaypointMove>();
    otherMover.patrol.emplace_back(&Object("Far", {100, 0, 100}));
    otherMover.moveSpeed = 1.0f;
    Frames(1);
    // The vehicle has been driving, so the blast distances are measured from where it is now, not
    // from its start.
    const glm::vec3 at = vehicle.transform().position();
    // The reach is exclusive: exactly 20 does nothing, 19.9 breaks the vehicle.
    Blast(std::string(tags::kRocket), at + glm::vec3(20.0f, 0, 0));
    EXPECT_FALSE(mover.Destroyed) << "20 away is out of reach";
    Blast(std::string(tags::kMessile), at + glm::vec3(19.9f, 0, 0));
    EXPECT_TRUE(mover.Destroyed);
    EXPECT_TRUE(WaypointMove::stop);
    // Searched across the world because loose parts are no longer children of the vehicle. The
    // test gives renderers to the vehicle's two parts and to nothing else.
    const std::vector<engine::MeshRenderer*> parts =
        runtime->world().FindObjectsOfType<engine::MeshRenderer>();
    for (engine::MeshRenderer* part : parts) {
        EXPECT_EQ(part->transform().parent(), nullptr) << "every part falls loose";
        EXPECT_EQ(part->material, manager->DestroyedMaterial);
        EXPECT_NE(part->gameObject().FindComponent<engine::Rigidbody>(), nullptr);
    }
    // At 1 unit a second the other vehicle would cover about 0.17 units in ten frames, which the
    // exact comparison would notice.
    const glm::vec3 held = other.transform().position();
    Frames(10);
    EXPECT_EQ(other.transform().position(), held) << "every route vehicle halts";
}

TEST_F(MoversTest, BreakablesBreakWithinTwentyAndBuildingsBurnOnlyNearTheBlast) {
    engine::GameObject& hut = TwoParts({0, 0, 0});
    auto& breakable = hut.AddComponent<DistructableObject>();
    // Far enough from the hut that the blasts around it, at most 20 from the origin, leave the
    // house alone.
    engine::GameObject& house = TwoParts({200, 0, 0});
    house.AddComponent<DistructibleBuildings>();
    Frames(1);
    Blast(std::string(tags::kRocket), {20, 0, 0});
    EXPECT_FALSE(breakable.broken());
    // Well within reach, so the tag alone has to keep the hut whole. The harmless blasts come
    // first because the last one breaks it.
    Blast(std::string(tags::kBullet), {1, 0, 0});
    EXPECT_FALSE(breakable.broken()) << "only rockets and missiles break things";
    Blast(std::string(tags::kRocket), {19.9f, 0, 0});
    EXPECT_TRUE(breakable.broken());
    // A missile 9 from the building: only the part within 10 of the blast burns.
    Blast(std::string(tags::kMessile), {191, 0, 0});
    // The parts stand at x = 200 and 215, which is 9 and 24 from the blast at 191.
    EXPECT_TRUE(Burnt(house.transform().GetChild(0).gameObject()));
    EXPECT_FALSE(Burnt(house.transform().GetChild(1).gameObject()));
    EXPECT_EQ(house.transform().GetChild(0).parent(), &house.transform()) << "the building stays whole";
}

TEST_F(MoversTest, ASpawnerTopsUpItsPopulationEveryTenthFrame) {
    // The copies are counted by this tag; their name differs from it.
    const engine::Template* copy = Template("copy", R"({"name": "Copy", "tag": "Enemy"})");
    auto& spawner = Object("Spawner").AddComponent<Spawner>();
    spawner.Objectman = copy;
    spawner.enemyCount = 3;
    spawner.radian = 5;
    Frames(9);
    EXPECT_EQ(Count("Enemy"), 0);
    // Reaches frame 11, past the first chance to spawn at the tenth.
    Frames(2);
    EXPECT_EQ(Count("Enemy"), 1);
    // By frame 51 there have been chances at 10, 20, 30, 40 and 50. Three copies fill the cap, so
    // the last two chances must add nothing.
    Frames(40);
    EXPECT_EQ(Count("Enemy"), 3) << "never above the cap";
    for (engine::GameObject* made : runtime->world().FindAllWithTag("Enemy")) {
        EXPECT_FLOAT_EQ(made->transform().position().y, 20.0f);
        EXPECT_LE(std::abs(made->transform().position().x), 5.0f);
    }
}

TEST_F(MoversTest, AMeetingAreaFailsOnceAndTheMarkerButtonToggles) {
    engine::GameObject& area = Object("Area");
    auto& box = area.AddComponent<engine::BoxCollider>();
    box.SetSize(glm::vec3(10.0f));
    box.SetIsTrigger(true);
    auto& meeting = area.AddComponent<bothColliderChecking>();
    auto mover = [&](const char* tag, glm::vec3 at) -> engine::GameObject& {
        engine::GameObject& unit = Solid(tag, at, tag);
        // Kinematic, so gravity and contacts do not shift the units and the SetPosition calls
        // alone decide who is in the area.
        unit.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        return unit;
    };
    engine::GameObject& tank = mover("Tank", {0, 0, 0});
    engine::GameObject& jeep = mover("Friend", {50, 0, 0});
    // A few frames after each move give the trigger time to notice who entered or left.
    Frames(3);
    // The tank leaves before the jeep arrives. The area has to forget it on leaving, or the jeep's
    // entry would count as a meeting.
    tank.transform().SetPosition({50, 0, 50});
    Frames(3);
    jeep.transform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(meeting.signalled()) << "one after the other is no meeting";
    // The box is 10 wide around the origin, so (1, 0, 1) lies inside, where the jeep already
    // stands.
    tank.transform().SetPosition({1, 0, 1});
    Frames(3);
    EXPECT_TRUE(meeting.signalled());
    // The mission is checked for failure some seconds after the signal, not in the same frame.
    Seconds(3.5f);
    EXPECT_TRUE(GameManager::GameOver);

    engine::GameObject& blue = Object("Blue");
    engine::GameObject& red = Object("Red");
    auto& blueImage = blue.AddComponent<engine::Image>();
    auto& redImage = red.AddComponent<engine::Image>();
    engine::GameObject& button = Object("Button");
    // The label is never handed to the toggle, which has to find it below its own button.
    auto& label = runtime->CreateObject("Label", &button.transform()).AddComponent<engine::Text>();
    auto& toggle = button.AddComponent<DisableTargets>();
    toggle.TargetBlue = &blueImage;
    toggle.TargetRed = &redImage;
    toggle.Click();
    EXPECT_FALSE(blueImage.enabled());
    EXPECT_FALSE(redImage.enabled());
    // The text names what the next click will do, not the present state.
    EXPECT_EQ(label.text, "Enable targets");
    toggle.Click();
    EXPECT_TRUE(blueImage.enabled() && redImage.enabled());
    EXPECT_EQ(label.text, "Disable targets");
}

TEST_F(MoversTest, AnEmptyRequiredReferenceIsALoadErrorNamingFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* object;
        const char* field;
    };
    // Each scene leaves one required reference unfilled. The object path lists the parents from
    // the root, as in /Sky/Heli, and the launcher's scene has Target2 so that the error must name
    // Target1.
    const Case cases[] = {
        {R"([{"name": "Sky", "children": [{"name": "Heli", "components": [{"class": "HelicoptorAI"}]}]}])",
         "/Sky/Heli", "HelicoptorAI.target_ary"},
        {R"([{"name": "Group", "components": [{"class": "ActiveSelectedHeliCopters"}]}])", "/Group",
         "ActiveSelectedHeliCopters.MultipleTargetsFOrDrone"},
        {R"([{"name": "Zone", "components": [{"class": "CheckEffectedCrowd"}]}])", "/Zone",
         "CheckEffectedCrowd.GM_Manager"},
        {R"([{"name": "Launcher", "components": [{"class": "RPG_Shooter"}]}, {"name": "Target2"}])",
         "/Launcher", "RPG_Shooter.object \"Target1\""},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = assets_ / "broken.json";
        // The temporary stream closes at the end of this statement, so the loader reads a complete
        // file. Opening it truncates the previous case's scene under the same name.
        std::ofstream(file) << c.scene;
        engine::LoadError error;
        EXPECT_FALSE(runtime->scenes().LoadSceneFile(file, error));
        EXPECT_EQ(error.file, file.string());
        EXPECT_EQ(error.objectPath, c.object);
        EXPECT_EQ(error.field, c.field);
    }
    // With the reference filled the same scene loads; a zone may stand on the scene's "GameManager".
    std::ofstream(assets_ / "fine.json")
        << R"([{"name": "GameManager"}, {"name": "Zone", "components": [{"class": "CheckEffectedCrowd"}]}])";
    engine::LoadError error;
    EXPECT_TRUE(runtime->scenes().LoadSceneFile(assets_ / "fine.json", error)) << error.ToString();
}

}  // namespace

// Markers and arrows from the game's own templates and HUD canvas: which pair an actor gets, what it is
// handed, and where the off-screen indicator puts the pair on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "actors/enemy_ai.h"
#include "app/class_catalogue.h"
#include "engine/facilities/off_screen_indicator.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hud/create_my_icons_on_map.h"
#include "hud/map_manager.h"
#include "hud/off_screen_canvas_toggle.h"
#include "hud/target_icon_items.h"
#include "player/mover_missile.h"

#if __has_include("actors/freind_tank_ai.h")
#include "actors/freind_tank_ai.h"
// Set only when the header exists; an undefined name counts as 0 in `#if`, so without the class
// its cases drop out of the table and the rest still builds.
#define HAS_FREIND_TANK 1
#endif
#if __has_include("actors/aircraft_ai.h")
#include "actors/aircraft_ai.h"
#define HAS_AIRCRAFT 1
#endif
#if __has_include("actors/helicoptor_ai.h")
#include "actors/helicoptor_ai.h"
#define HAS_HELICOPTOR 1
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Where an element's up axis points on screen, in pixels (y down).
glm::vec2 PixelUp(const engine::Transform& element) {
    // Canvas y points up and pixel y down, hence the flipped sign: an unturned element gives (0,
    // -1), and one turned 90 degrees clockwise gives (1, 0).
    const glm::vec3 up = element.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return {up.x, -up.y};
}

class MarkersTest : public ::testing::Test {
  protected:
    MarkersTest() : runtime(engine::RuntimeOptions{1, VALKORETH_SOURCE_DIR "/assets"}) {
        RegisterGameClasses(runtime.registry());
        hud = runtime.scenes().Instantiate(*Template("hud_canvas"));
    }
    // `MapManager::instance` is static and outlives the fixture, so it is cleared here for the
    // next test; the `runtime` member is destroyed after this body has run.
    ~MarkersTest() override { MapManager::instance = nullptr; }

    const engine::Template* Template(const char* name) {
        engine::LoadError error;
        const engine::Template* found = runtime.scenes().FindTemplate(name, error);
        EXPECT_NE(found, nullptr) << error.ToString();
        return found;
    }
    // `equip` runs first, so the components that mark the actor's kind are already on it when the
    // icon component is added. The tests look at the icons only after a frame has run.
    engine::GameObject& Actor(const std::function<void(engine::GameObject&)>& equip) {
        engine::GameObject& actor = runtime.CreateObject("Actor");
        equip(actor);
        actor.AddComponent<CreateMyIconsOnMap>();
        actor.AddComponent<engine::OffScreenIndicator>();
        return actor;
    }
    // A test that doesn't call this has no main camera, which the pair test relies on to keep the
    // markers where they were made.
    engine::Camera& MainCamera() {
        engine::GameObject& eye = runtime.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        return eye.AddComponent<engine::Camera>();
    }
    static glm::vec2 PixelOf(const engine::GameObject& element) {
        return element.FindComponent<engine::RectTransform>()->LocalToScreen(glm::vec2(0.0f));
    }

    engine::Runtime runtime;
    engine::GameObject* hud = nullptr;
};

TEST_F(MarkersTest, TheHudCanvasWiresTheMarkerRegistryAndTheIndicatorLayer) {
    ASSERT_NE(hud, nullptr);
    runtime.Frame(kFrame);
    const MapManager* map = MapManager::instance.get();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->MapCanvas);
    EXPECT_NE(map->MapCanvas->FindComponent<engine::CanvasGroup>(), nullptr) << "pause fades the markers";
    for (const engine::Template* pair :
         {map->TargetIconHuman, map->TargetArrowHuman, map->TargetIconFriend, map->TargetArrowFriend,
          map->TargetIconMissile, map->TargetArrowMissile})
        EXPECT_NE(pair, nullptr);

    // Opening a panel hides the whole indicator layer the markers live on, closing it shows it again.
    engine::GameObject& marker =
        *runtime.scenes().Instantiate(*map->TargetIconHuman, &map->MapCanvas->transform());
    const engine::Transform* layerObject = hud->transform().Find("OffScreenIndicator");
    ASSERT_NE(layerObject, nullptr);
    const auto* layer = layerObject->gameObject().FindComponent<engine::CanvasGroup>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(marker.transform().IsChildOf(*layerObject)) << "the markers sit under the indicator layer";
    engine::GameObject& panel = runtime.CreateObject("PausePanel");
    // Made inactive before the toggle is added, so the `SetActive(true)` below is the moment the
    // toggle first becomes active. No frame runs between the switches and the checks, so the alpha
    // has to change within `SetActive` itself.
    panel.SetActive(false);
    panel.AddComponent<OffScreenCanvasToggle>();
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(layer->alpha, 0.0f);
    panel.SetActive(false);
    EXPECT_FLOAT_EQ(layer->alpha, 1.0f);
}

TEST_F(MarkersTest, EachActorGetsThePairOfItsKindFirstMatchFirst) {
    ASSERT_NE(hud, nullptr);
    // A friend icon with a missile arrow is a pair no kind in the table gets, so the names show
    // whether the actor's own templates or the registry's were used.
    const engine::Template* ownIcon = Template("marker_friend");
    const engine::Template* ownArrow = Template("arrow_missile");
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> equip;
        const char* icon;  // null: nothing is made
        const char* arrow;
    };
    auto enemy = [](engine::GameObject& actor) { actor.AddComponent<EnemyAI>(); };
    auto missile = [](engine::GameObject& actor) { actor.AddComponent<MoverMissile>(); };
    // The mixed cases fix the order of precedence: enemy before friendly tank, friendly tank
    // before missile, missile before jet, and the actor's own pair last.
    const Case cases[] = {
        {"enemy", enemy, "TargetIconHuman", "TargetArrowHuman"},
        {"missile", missile, "TargetIconMissile", "TargetArrowMissile"},
        {"enemy and missile",
         [&](engine::GameObject& a) {
             enemy(a);
             missile(a);
         },
         "TargetIconHuman", "TargetArrowHuman"},
        {"none of the kinds: its own pair", [](engine::GameObject&) {}, "TargetIconFriend",
         "TargetArrowMissile"},
#if HAS_FREIND_TANK
        {"friendly tank", [](engine::GameObject& a) { a.AddComponent<FreindTankAI>(); }, "TargetIconFriend",
         "TargetArrowFriend"},
        {"enemy and friendly tank",
         [&](engine::GameObject& a) {
             // The friendly tank is added before the enemy and still loses, so the order in which
             // components are added doesn't decide the pair.
             a.AddComponent<FreindTankAI>();
             enemy(a);
         },
         "TargetIconHuman", "TargetArrowHuman"},
        {"friendly tank and missile",
         [&](engine::GameObject& a) {
             missile(a);
             a.AddComponent<FreindTankAI>();
         },
         "TargetIconFriend", "TargetArrowFriend"},
#endif
#if HAS_AIRCRAFT
        {"jet", [](engine::GameObject& a) { a.AddComponent<aircraft_AI>(); }, "TargetIconHuman",
         "TargetArrowHuman"},
        {"jet and missile",
         [&](engine::GameObject& a) {
             a.AddComponent<aircraft_AI>();
             missile(a);
         },
         "TargetIconMissile", "TargetArrowMissile"},
#endif
#if HAS_HELICOPTOR
        {"helicopter", [](engine::GameObject& a) { a.AddComponent<HelicoptorAI>(); }, "TargetIconHuman",
         "TargetArrowHuman"},
#endif
    };
    std::vector<CreateMyIconsOnMap*> made;
    for (const Case& c : cases) {
        auto& icons = *Actor(c.equip).FindComponent<CreateMyIconsOnMap>();
        // The actor's own pair is set in every case, so where a kind matches, the registry's pair
        // has to win over it.
        icons.ownIcon = ownIcon;
        icons.ownArrow = ownArrow;
        made.push_back(&icons);
    }
    // Without a camera the indicators stay put, so the markers keep the place they were made at.
    runtime.Frame(kFrame);

    const engine::GameObject* canvas = MapManager::instance->MapCanvas.get();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const CreateMyIconsOnMap& icons = *made[i];
        ASSERT_TRUE(icons.targetIcon && icons.targetArrow);
        EXPECT_EQ(icons.targetIcon->name(), cases[i].icon);
        EXPECT_EQ(icons.targetArrow->name(), cases[i].arrow);
        for (const engine::GameObject* piece : {icons.targetIcon.get(), icons.targetArrow.get()}) {
            EXPECT_EQ(piece->transform().parent(), &canvas->transform());
            EXPECT_EQ(piece->transform().localPosition(), glm::vec3(0.0f));
            EXPECT_EQ(piece->transform().localScale(), glm::vec3(1.0f));
        }
        const auto* indicator = icons.gameObject().FindComponent<engine::OffScreenIndicator>();
        // The indicator must hold the images of this very pair, because those are the pieces it
        // places and switches between.
        EXPECT_EQ(indicator->targetImage.get(), icons.targetIcon->FindComponent<engine::Image>());
        EXPECT_EQ(indicator->pointerImage.get(), icons.targetArrow->FindComponent<engine::Image>());

        // An enemy drives the marker's health bar and lock sign, which starts hidden.
        const auto* items = icons.targetIcon->FindComponent<TargetIconItems>();
        ASSERT_NE(items, nullptr);
        ASSERT_TRUE(items->HealthBar && items->LockUI);
        // Actors without an `EnemyAI` skip this block, so the links are checked just for the enemy
        // cases, including those that also have another kind.
        if (const EnemyAI* unit = icons.gameObject().FindComponent<EnemyAI>()) {
            EXPECT_EQ(unit->MyHealthBar, items->HealthBar.get());
            EXPECT_EQ(unit->Lock_UI, items->LockUI.get());
            EXPECT_FALSE(items->LockUI->activeSelf());
        }
    }
}

TEST_F(MarkersTest, WithoutAMapManagerAnActorMakesItsOwnPairOrNothing) {
    ASSERT_NE(hud, nullptr);
    // The frame lets the destruction take effect before the fatal check that the registry is gone;
    // otherwise the actors below could still use its templates.
    runtime.Destroy(*hud);
    runtime.Frame(kFrame);
    ASSERT_FALSE(MapManager::instance);
    auto& own =
        *Actor([](engine::GameObject& a) { a.AddComponent<EnemyAI>(); }).FindComponent<CreateMyIconsOnMap>();
    // The actor is an enemy but expects the missile name: without a registry its kind plays no
    // part in the choice, and its own templates are used. With no map canvas the icon ends up
    // without a parent.
    own.ownIcon = Template("marker_missile");
    own.ownArrow = Template("arrow_missile");
    // This actor has neither templates of its own nor a registry, so no pair is made and the
    // indicator's image stays unset.
    auto& bare = *Actor([](engine::GameObject&) {}).FindComponent<CreateMyIconsOnMap>();
    runtime.Frame(kFrame);
    ASSERT_TRUE(own.targetIcon && own.targetArrow);
    EXPECT_EQ(own.targetIcon->name(), "TargetIconMissile");
    EXPECT_EQ(own.targetIcon->transform().parent(), nullptr);
    EXPECT_EQ(own.gameObject().FindComponent<EnemyAI>()->MyHealthBar,
              own.targetIcon->FindComponent<TargetIconItems>()->HealthBar.get());
    EXPECT_FALSE(bare.targetIcon);
    EXPECT_FALSE(bare.targetArrow);
    EXPECT_FALSE(bare.gameObject().FindComponent<engine::OffScreenIndicator>()->targetImage);
}

// A negative z means behind. (640, 200) at z -10 projects above the centre and inside the view,
// yet it is treated as off screen and mirrored, so the arrow goes to the lower border. Exactly
// behind there is no direction to follow, and down is used. A point on the screen's edge still
// counts as on screen.
TEST(OffScreenIndicatorPlacement, OnScreenOverTheActorOtherwiseAtTheBorderTurnedTowardIt) {
    const glm::vec2 screen(1280.0f, 720.0f);
    struct Case {
        const char* what;
        glm::vec3 projected;  // pixels from the top left, z the distance in front of the camera
        bool circle;
        bool onScreen;
        glm::vec2 pixel;
        float angle;  // counter-clockwise from up; only for the pointer
    };
    // The centre is (640, 360) and the border lies 40 pixels in, so x is held to 40..1240 and y to
    // 40..680. Far down the right the direction is (2800, 1400): 600 pixels across reach the right
    // border after 300 down, at (1240, 660), before the lower one is met. That is 26.565 degrees
    // below the horizontal, so the angle is -90 - 26.565 = -116.565.
    const Case cases[] = {
        {"in view", {300.0f, 200.0f, 10.0f}, false, true, {300.0f, 200.0f}, 0.0f},
        {"on the screen's edge", {1280.0f, 720.0f, 5.0f}, false, true, {1280.0f, 720.0f}, 0.0f},
        {"off to the right", {2000.0f, 360.0f, 10.0f}, false, false, {1240.0f, 360.0f}, -90.0f},
        {"off to the left", {-100.0f, 360.0f, 10.0f}, false, false, {40.0f, 360.0f}, 90.0f},
        {"above", {640.0f, -500.0f, 10.0f}, false, false, {640.0f, 40.0f}, 0.0f},
        {"below", {640.0f, 1500.0f, 10.0f}, false, false, {640.0f, 680.0f}, 180.0f},
        // Past a corner the arrow follows the direction and meets the nearer edge.
        {"far down the right",
         {640.0f + 2800.0f, 360.0f + 1400.0f, 10.0f},
         false,
         false,
         {1240.0f, 660.0f},
         -116.565f},
        // Behind the camera the projection is mirrored: a point that projects to the right lies to the left.
        {"behind, projecting right", {2000.0f, 360.0f, -10.0f}, false, false, {40.0f, 360.0f}, 90.0f},
        {"behind, projecting inside the view",
         {640.0f, 200.0f, -10.0f},
         false,
         false,
         {640.0f, 680.0f},
         180.0f},
        {"straight behind", {640.0f, 360.0f, -5.0f}, false, false, {640.0f, 680.0f}, 180.0f},
        {"on the circle", {2000.0f, 360.0f, 10.0f}, true, false, {640.0f + 288.0f, 360.0f}, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::OffScreenIndicator indicator;
        // With the circle, the arrow to the right stops 288 pixels from the centre, at x = 928,
        // instead of at the border's 1240.
        indicator.useCircle = c.circle;
        const auto placement = indicator.Place(c.projected, screen);
        EXPECT_EQ(placement.onScreen, c.onScreen);
        EXPECT_NEAR(placement.pixel.x, c.pixel.x, 1e-2f);
        EXPECT_NEAR(placement.pixel.y, c.pixel.y, 1e-2f);
        if (c.onScreen) continue;
        const float angle = glm::radians(placement.angleDegrees);
        // Comparing cosine and sine instead of the angle makes equal directions match whatever the
        // number of full turns: 180 and -180 degrees both pass for the arrow below.
        EXPECT_NEAR(std::cos(angle), std::cos(glm::radians(c.angle)), 1e-4f);
        EXPECT_NEAR(std::sin(angle), std::sin(glm::radians(c.angle)), 1e-4f);
    }
}

TEST_F(MarkersTest, TheIndicatorKeepsTheMarkerOverItsActorAndTheArrowAtTheBorderTowardIt) {
    ASSERT_NE(hud, nullptr);
    MainCamera();  // at the origin, looking along +z
    engine::GameObject& actor = Actor([](engine::GameObject& a) { a.AddComponent<EnemyAI>(); });
    actor.transform().SetPosition(glm::vec3(0.0f, 0.0f, 40.0f));
    // The first frame makes the pair, which the fatal check needs before the steps dereference it.
    runtime.Frame(kFrame);
    const auto& icons = *actor.FindComponent<CreateMyIconsOnMap>();
    ASSERT_TRUE(icons.targetIcon && icons.targetArrow);

    struct Step {
        const char* what;
        glm::vec3 position;
        bool onScreen;
        glm::vec2 pixel;
        glm::vec2 pointing;  // on screen, y down
    };
    // The actor keeps one height and moves just in x and z, so the arrows land at mid-height or,
    // straight behind, at the bottom. The last step repeats the first to show that the icon comes
    // back after the arrow has been in use. An icon on screen stays upright, which is (0, -1) in
    // pixels.
    const Step steps[] = {
        {"ahead, in the middle", {0.0f, 0.0f, 40.0f}, true, {640.0f, 360.0f}, {0.0f, -1.0f}},
        {"far to the right", {400.0f, 0.0f, 40.0f}, false, {1240.0f, 360.0f}, {1.0f, 0.0f}},
        {"behind", {0.0f, 0.0f, -40.0f}, false, {640.0f, 680.0f}, {0.0f, 1.0f}},
        {"behind and to the left", {-30.0f, 0.0f, -40.0f}, false, {40.0f, 360.0f}, {-1.0f, 0.0f}},
        {"back in view", {0.0f, 0.0f, 40.0f}, true, {640.0f, 360.0f}, {0.0f, -1.0f}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        actor.transform().SetPosition(step.position);
        runtime.Frame(kFrame);
        // Both pieces exist throughout and swap by being activated, so the checks cover that one
        // is on and the other off.
        const engine::GameObject& shown = *(step.onScreen ? icons.targetIcon : icons.targetArrow);
        const engine::GameObject& hidden = *(step.onScreen ? icons.targetArrow : icons.targetIcon);
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_FALSE(hidden.activeSelf());
        const glm::vec2 pixel = PixelOf(shown);
        EXPECT_NEAR(pixel.x, step.pixel.x, 0.5f);
        EXPECT_NEAR(pixel.y, step.pixel.y, 0.5f);
        const glm::vec2 up = PixelUp(shown.transform());
        EXPECT_NEAR(up.x, step.pointing.x, 1e-3f);
        EXPECT_NEAR(up.y, step.pointing.y, 1e-3f);
    }
}

}  // namespace

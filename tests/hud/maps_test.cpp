// The screen-space target display, the top-down map and the two radar rotations, on a fresh runtime with a
// 1280×720 canvas (one canvas unit per pixel).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/class_catalogue.h"
#include "engine/base/game_math.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hud/mini_map_gta.h"
#include "hud/radar.h"
#include "hud/rotate_radar.h"
#include "hud/simple_mini_map.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The two checks are non-fatal, so a loop over cases goes on after a mismatch and reports the
// rest; the tolerance of 1e-3 applies to x and y separately.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Where the element's x axis points on the flat layer (canvas y up).
glm::vec2 ScreenXAxis(const engine::Transform& element) {
    // Turning the unit x vector and dropping z gives (cos a, sin a) for a turn of a about z:
    // unturned gives (1, 0), and -90 degrees gives (0, -1), straight down the screen.
    return glm::vec2(element.rotation() * glm::vec3(1.0f, 0.0f, 0.0f));
}

// GoogleTest builds a new fixture for each test, so no object or component carries over from one
// test's runtime to the next.
class MapsTest : public ::testing::Test {
  protected:
    MapsTest() {
        RegisterGameClasses(runtime.registry());
        canvas = &runtime.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::GameObject& Element(const char* name, glm::vec2 size, engine::GameObject* parent = nullptr) {
        // Without a parent the element goes directly under the canvas, which is why the
        // constructor has to set `canvas` before a test calls this.
        engine::GameObject& object = runtime.CreateObject(name, &(parent ? parent : canvas)->transform());
        object.AddComponent<engine::RectTransform>().sizeDelta = size;
        return object;
    }
    engine::Image& Icon(const char* name, engine::GameObject* parent = nullptr) {
        return Element(name, glm::vec2(16.0f), parent).AddComponent<engine::Image>();
    }
    engine::Transform& Target(glm::vec3 position, float yawDegrees = 0.0f) {
        engine::Transform& target = runtime.CreateObject("Target").transform();
        target.SetPosition(position);
        target.SetEulerAngles(glm::vec3(0.0f, yawDegrees, 0.0f));
        return target;
    }
    static glm::vec2 Anchored(const engine::Image& icon) {
        return glm::vec2(icon.transform().localPosition());
    }

    engine::Runtime runtime;
    engine::GameObject* canvas = nullptr;
};

// The area runs from its centre to half its size, 200 across and 100 up here, and the limit itself
// counts as inside. x = 200.5 is 200.5 / 400 = 0.50125 of the width, over one half, so it is
// outside and comes back as 200 while y stays 10.
TEST(MiniMapGTAArea, HalfTheAreaIsStillInsideAndBeyondItIsPinnedToTheBorder) {
    const glm::vec2 size(400.0f, 200.0f);
    struct Case {
        glm::vec2 local;
        bool outside;
        glm::vec2 anchored;
    };
    // Each axis is clamped by itself, not along the line to the centre: (1000, -300) ends at the
    // corner (200, -100), where a pull towards the centre would give (200, -60).
    const Case cases[] = {
        {{0.0f, 0.0f}, false, {0.0f, 0.0f}},
        {{-50.0f, 60.0f}, false, {-50.0f, 60.0f}},
        {{200.0f, 0.0f}, false, {200.0f, 0.0f}},          // |rx| = 0.5 exactly
        {{-200.0f, -100.0f}, false, {-200.0f, -100.0f}},  // both on the border: a corner
        {{200.5f, 10.0f}, true, {200.0f, 10.0f}},
        {{0.0f, 100.01f}, true, {0.0f, 100.0f}},
        {{1000.0f, -300.0f}, true, {200.0f, -100.0f}},  // pinned in both axes
        {{-900.0f, 40.0f}, true, {-200.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        const MiniMapGTA::AreaPlacement placement = MiniMapGTA::PlaceInArea(c.local, size);
        EXPECT_EQ(placement.outside, c.outside) << c.local.x << ", " << c.local.y;
        ExpectNear(placement.anchored, c.anchored, "anchored position");
    }
}

TEST_F(MapsTest, TheTargetDisplayPlacesIconsFollowsHeadingsAndHidesLostTargets) {
    // Orthographic, 360 units above and below the axis: one world unit is one pixel, so a target at world
    // (x, y) in front of the camera sits at (x, y) from the centre of a centred view area.
    engine::GameObject& eye = runtime.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 360.0f;

    engine::GameObject& display = Element("Display", glm::vec2(1280.0f, 720.0f));
    auto& gta = display.AddComponent<MiniMapGTA>();
    gta.mainCamera = &camera;
    engine::GameObject& area = Element("ViewArea", glm::vec2(400.0f, 200.0f), &display);
    gta.viewArea = area.FindComponent<engine::RectTransform>();
    gta.dummyIcon = &Icon("Dummy", &display);

    struct Tracked {
        glm::vec3 position;
        float yaw;
        bool outside;
        glm::vec2 anchored;
    };
    // (300, -20) passes the limit of 200 in x and keeps its y; (-700, 900) passes both limits and
    // lands in the corner. The z of 30 puts the targets in front of the camera, and the four yaws
    // are distinct quarter turns, so a swapped sign would show at 90 and 270.
    const Tracked tracked[] = {
        {{100.0f, 50.0f, 30.0f}, 90.0f, false, {100.0f, 50.0f}},
        {{300.0f, -20.0f, 30.0f}, 180.0f, true, {200.0f, -20.0f}},
        {{-700.0f, 900.0f, 30.0f}, 0.0f, true, {-200.0f, 100.0f}},
        {{-60.0f, -90.0f, 30.0f}, 270.0f, false, {-60.0f, -90.0f}},
    };
    std::vector<engine::Transform*> targets;
    for (const Tracked& t : tracked) {
        MiniMapGTA::targetObjects entry;
        targets.push_back(&Target(t.position, t.yaw));
        entry.transform = targets.back();
        // Both icons are children of the view area, so their local positions count from its
        // centre, as the expected values do.
        entry.icon = &Icon("Inside", &area);
        entry.outScreenIcon = &Icon("Edge", &area);
        gta.targets.push_back(entry);
    }
    runtime.Frame(kFrame);

    for (size_t i = 0; i < std::size(tracked); ++i) {
        SCOPED_TRACE(i);
        engine::Image& shown = *(tracked[i].outside ? gta.targets[i].outScreenIcon : gta.targets[i].icon);
        engine::Image& hidden = *(tracked[i].outside ? gta.targets[i].icon : gta.targets[i].outScreenIcon);
        EXPECT_TRUE(shown.gameObject().activeSelf());
        EXPECT_FALSE(hidden.gameObject().activeSelf());
        ExpectNear(Anchored(shown), tracked[i].anchored, "icon position");
        // A target turned by yaw y shows an icon turned by -y: 90 turns the icon's right-hand side to point
        // down the screen (clockwise), as seen from above with +z up the screen.
        const float turn = glm::radians(-tracked[i].yaw);
        // A yaw of 90 gives a turn of -90 and the axis (0, -1); a yaw of 270 gives (0, 1).
        ExpectNear(ScreenXAxis(shown.transform()), glm::vec2(std::cos(turn), std::sin(turn)), "icon heading");
    }

    // A disabled target keeps moving its icon but hides it; a destroyed one hides both icon objects.
    targets[0]->gameObject().SetActive(false);
    targets[0]->SetPosition(glm::vec3(-20.0f, 10.0f, 30.0f));
    // Nothing here removes the entry from `targets`, so the display has to cope with a transform
    // whose object is gone.
    runtime.Destroy(targets[1]->gameObject());
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    const MiniMapGTA::targetObjects& disabled = gta.targets[0];
    // For a disabled target the image components are switched off while the icon's object stays
    // active; for a destroyed target the objects themselves are switched off.
    EXPECT_FALSE(disabled.icon->enabled());
    EXPECT_FALSE(disabled.outScreenIcon->enabled());
    EXPECT_TRUE(disabled.icon->gameObject().activeSelf());
    ExpectNear(Anchored(*disabled.icon), {-20.0f, 10.0f}, "a disabled target's icon still moves");
    EXPECT_FALSE(gta.targets[1].icon->gameObject().activeSelf());
    EXPECT_FALSE(gta.targets[1].outScreenIcon->gameObject().activeSelf());
    EXPECT_TRUE(gta.targets[2].outScreenIcon->enabled()) << "the other targets are untouched";

    targets[0]->gameObject().SetActive(true);
    runtime.Frame(kFrame);
    EXPECT_TRUE(disabled.icon->enabled()) << "the icon shows again when its target returns";
}

TEST_F(MapsTest, TheTopDownMapScalesTheWorldToTheMapFromTheIconAnchor) {
    struct Case {
        glm::vec2 terrainScale;
        glm::vec2 mapSize;
        glm::vec3 position;
        glm::vec2 anchored;
    };
    // Map x is world x / terrain width * map width, and map y does the same with world z; height
    // is ignored. 500 / 1000 * 200 = 100 and -250 / 1000 * 200 = -50. The third case gives (-200,
    // 200) on a map reaching 100 from its centre, so nothing is clamped. The fourth uses a
    // different ratio per axis: 1000 / 2000 * 300 = 150 and 250 / 500 * 150 = 75.
    const Case cases[] = {
        {{1000.0f, 1000.0f}, {200.0f, 200.0f}, {500.0f, 12.0f, -250.0f}, {100.0f, -50.0f}},
        {{1000.0f, 1000.0f}, {200.0f, 200.0f}, {0.0f, 40.0f, 0.0f}, {0.0f, 0.0f}},
        {{1000.0f, 1000.0f}, {200.0f, 200.0f}, {-1000.0f, 0.0f, 1000.0f}, {-200.0f, 200.0f}},
        {{2000.0f, 500.0f}, {300.0f, 150.0f}, {1000.0f, 0.0f, 250.0f}, {150.0f, 75.0f}},
        {{400.0f, 800.0f}, {160.0f, 120.0f}, {-100.0f, 0.0f, -200.0f}, {-40.0f, -30.0f}},
    };
    std::vector<SimpleMiniMap*> maps;
    for (const Case& c : cases) {
        engine::GameObject& map = Element("Map", c.mapSize);
        auto& mini = map.AddComponent<SimpleMiniMap>();
        mini.terrainScale = c.terrainScale;
        mini.player = &Target(c.position, 90.0f);
        mini.playerIcon = &Icon("Player", &map);
        // The target stands where the player does but is turned by 45 degrees instead of 90, so
        // the positions must agree while the headings tell the two icons apart.
        mini.targets.push_back({&Target(c.position, 45.0f), &Icon("Target", &map)});
        maps.push_back(&mini);
    }
    runtime.Frame(kFrame);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Anchored(*maps[i]->playerIcon), cases[i].anchored, "player icon");
        ExpectNear(Anchored(*maps[i]->targets[0].icon), cases[i].anchored, "target icon");
        ExpectNear(ScreenXAxis(maps[i]->playerIcon->transform()), {0.0f, -1.0f}, "player heading");
        const float turn = glm::radians(-45.0f);
        ExpectNear(ScreenXAxis(maps[i]->targets[0].icon->transform()), {std::cos(turn), std::sin(turn)},
                   "target heading");
    }

    // A target that is gone leaves its icon where it was; a map without a world extent moves nothing.
    SimpleMiniMap& first = *maps[0];
    runtime.Destroy(first.targets[0].transform->gameObject());
    first.player->SetPosition(glm::vec3(-500.0f, 0.0f, 500.0f));
    SimpleMiniMap& flat = *maps[1];
    // A zero width would mean dividing by zero. The depth is still 1000, which alone would move
    // the icon to 250 / 1000 * 200 = 50 in y, so the expected (0, 0) shows that one zero extent
    // stops both axes.
    flat.terrainScale = glm::vec2(0.0f, 1000.0f);
    flat.player->SetPosition(glm::vec3(250.0f, 0.0f, 250.0f));
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    ExpectNear(Anchored(*first.targets[0].icon), cases[0].anchored, "icon of a destroyed target");
    ExpectNear(Anchored(*first.playerIcon), {-100.0f, 100.0f}, "the player still moves");
    ExpectNear(Anchored(*flat.playerIcon), cases[1].anchored, "no extent: icon left alone");
}

TEST_F(MapsTest, TheSweepTurnsClockwiseByTwoDegreesAFrameWhateverTheFrameTime) {
    engine::GameObject& sweep = Element("Sweep", glm::vec2(100.0f));
    sweep.AddComponent<Radar>();
    // `frames` runs on across the three rates, 15 frames each, so the totals checked are 30, 60
    // and 90 degrees clockwise. A turn scaled by time would go four times as far at 1/30 as at
    // 1/120 and fail.
    const float frameTimes[] = {1.0f / 30.0f, 1.0f / 120.0f, 0.5f};
    int frames = 0;
    for (float dt : frameTimes) {
        for (int i = 0; i < 15; ++i, ++frames)
            runtime.Frame(dt);
        const float turn = glm::radians(-2.0f * static_cast<float>(frames));
        ExpectNear(ScreenXAxis(sweep.transform()), {std::cos(turn), std::sin(turn)}, "sweep line");
    }
}

TEST_F(MapsTest, TheDishTurnsOneDegreeAFrameAboutItsOwnUpAxis) {
    engine::GameObject& dish = runtime.CreateObject("Dish");
    // Tilted, so a turn about the world's up axis would move its own up axis.
    dish.transform().SetEulerAngles(glm::vec3(30.0f, 0.0f, 20.0f));
    const glm::vec3 up = dish.transform().up();
    const glm::vec3 right = dish.transform().right();
    dish.AddComponent<RotateRadar>();
    for (int i = 0; i < 90; ++i)
        runtime.Frame(kFrame);
    const glm::vec3 forward = dish.transform().forward();
    for (int axis = 0; axis < 3; ++axis) {
        // After 90 turns of one degree the up axis must be unchanged; forward lands on the old
        // right only for a turn in the positive direction, as the other direction would end at its
        // opposite. The 1e-4 leaves room for rounding summed over 90 steps.
        EXPECT_NEAR(dish.transform().up()[axis], up[axis], 1e-4f) << "own up axis kept";
        EXPECT_NEAR(forward[axis], right[axis], 1e-4f) << "a quarter turn brings forward to where right was";
    }
}

}  // namespace

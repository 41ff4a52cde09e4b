// The aiming camera through real input: the 2-second start, the square it stays in, the drag area and its
// controls, two fingers, the focus toggle and night vision.
#include <algorithm>

#include "core/gamplaymanager.h"
#include "core/profile_keys.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "player/night_vision_image_effect.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

using Kind = engine::InputEvent::Kind;

// Sends keys and touches to a camera rig and checks how far the rig has moved in world space.
// MakeRig must run before the other helpers are of use, and again whenever a test replaces the
// runtime, since rig and look point into it. Input is ignored for the first 2 seconds, so most
// tests let that time pass, then act, then wait again for the motion to settle before they
// measure.
class SmoothMouseLookTest : public PlayerFixture {
  protected:
    SmoothMouseLook& MakeRig(glm::vec3 position = {0.0f, 40.0f, 0.0f}) {
        rig = &Create("CameraRig", position);
        look = &rig->AddComponent<SmoothMouseLook>();
        return *look;
    }
    /// A control of 200 × 200 pixels in the middle of the 1280 × 720 screen.
    void MakeControl() {
        engine::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& button = Create("Button", {}, &canvas.transform());
        // Centred on the screen, this covers x from 540 to 740 and y from 260 to 460; the drags in
        // the tests are placed inside or outside that square on purpose.
        button.AddComponent<engine::RectTransform>().sizeDelta = glm::vec2(200.0f);
        button.AddComponent<engine::Image>();
    }
    void Touch(Kind kind, int finger, glm::vec2 position) { Push(kind, finger, position); }
    /// A finger that goes down at `from` and slides to `to` over `frames` frames, then lifts.
    void Drag(int finger, glm::vec2 from, glm::vec2 to, int frames = 20) {
        Touch(Kind::TouchDown, finger, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            // The finger moves an equal step each frame and ends exactly on the target: 800 to
            // 1000 over 20 frames is 10 pixels a frame.
            Touch(Kind::TouchMove, finger, glm::mix(from, to, static_cast<float>(i) / frames));
            Frames(1);
        }
        Touch(Kind::TouchUp, finger, to);
        Frames(1);
    }
    glm::vec3 Position() const { return rig->transform().position(); }

    engine::GameObject* rig = nullptr;
    SmoothMouseLook* look = nullptr;
};

TEST_F(SmoothMouseLookTest, InputWaitsTwoSecondsAfterTheLoad) {
    profile().SetFloat(profile_keys::kSliderSensitivity, 2.5f);
    engine::GameObject& sliderObject = Create("Sensitivity");
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    // The range has to reach past the stored 2.5 for the slider to be able to hold it.
    slider.maxValue = 10.0f;
    engine::GameObject& menusObject = Create("Menus");
    // The object is inactive while the component is added and given its slider, so the slider is
    // already there when the component wakes.
    menusObject.SetActive(false);
    menusObject.AddComponent<gamplaymanager>().MySlider = &slider;
    menusObject.SetActive(true);
    Create("GameManager").AddComponent<GameManager>().CurrentZoom = 40.0f;
    MakeRig();
    // The key goes down before input opens and is not released, so the same press is ignored at
    // 1.9 seconds and moves the camera by 2.2.
    Key(true, "Right");
    Seconds(1.9f);
    EXPECT_FALSE(SmoothMouseLook::start);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f) << "keys are ignored for the first 2 seconds";
    EXPECT_FLOAT_EQ(look->FOV, 40.0f) << "the camera starts at the mission's normal height";
    EXPECT_FLOAT_EQ(look->sensitivityAmt, 2.5f) << "the sensitivity comes from the in-mission slider";
    Seconds(0.3f);
    EXPECT_TRUE(SmoothMouseLook::start);
    EXPECT_GT(Position().x, 0.5f);
}

TEST_F(SmoothMouseLookTest, TheCameraNeverLeavesTheSquare) {
    struct Case {
        const char* key;
        int axis;  // 0 world X, 2 world Z
        float limit;
    };
    const Case cases[] = {
        {"Right", 0, 300.0f}, {"Left", 0, -300.0f}, {"Up", 2, 300.0f}, {"Down", 2, -300.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        // Close to the limit it is pushed against, so the keys' aiming pace reaches it within the run.
        MakeRig({c.axis == 0 ? 0.85f * c.limit : 0.0f, 40.0f, c.axis == 2 ? 0.85f * c.limit : 0.0f});
        Seconds(2.0f);
        Key(true, c.key);
        float furthest = 0.0f;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            Frames(1);
            // The largest distance over all frames is kept, because an overshoot that was pulled
            // back later would not show in the final position.
            furthest = std::max(furthest, std::abs(Position()[c.axis]));
        }
        EXPECT_NEAR(Position()[c.axis], c.limit, 0.01f) << "pushed against the limit it stays at it";
        EXPECT_LE(furthest, 300.0f + 1e-3f);
    }
}

// Screen y grows downward, so a drag up the screen has a falling y and should move the view toward
// +Z. The left fifth ends at x = 256, and the drag from 100 to 240 stays within it.
TEST_F(SmoothMouseLookTest, DragsMoveTheViewOnlyInTheDragAreaAndOffTheControls) {
    struct Case {
        const char* name;
        glm::vec2 from;
        glm::vec2 to;
        glm::vec2 direction;  // sign of the world X and Z motion expected, 0 for none
    };
    const Case cases[] = {
        {"right", {800.0f, 600.0f}, {1000.0f, 600.0f}, {1.0f, 0.0f}},
        {"up the screen", {1000.0f, 650.0f}, {1000.0f, 550.0f}, {0.0f, 1.0f}},
        {"down the screen", {1000.0f, 100.0f}, {1000.0f, 200.0f}, {0.0f, -1.0f}},
        {"in the left fifth", {100.0f, 400.0f}, {240.0f, 300.0f}, {0.0f, 0.0f}},
        {"on a control", {600.0f, 360.0f}, {680.0f, 330.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        MakeControl();
        MakeRig();
        // Half a second more than the start delay, so a drag that moves nothing was refused for
        // its place and not for its time.
        Seconds(2.5f);
        const glm::vec3 before = Position();
        Drag(1, c.from, c.to);
        Seconds(0.5f);
        const glm::vec3 moved = Position() - before;
        for (int axis : {0, 1}) {
            // Axis 1 of the two-part direction stands for world Z, not Y.
            const float motion = axis == 0 ? moved.x : moved.z;
            if (c.direction[axis] == 0.0f) {
                EXPECT_NEAR(motion, 0.0f, 1e-3f) << "axis " << axis;
            } else {
                // Multiplying by the expected sign lets one comparison serve both ways: -5 units
                // with direction -1 gives 5.
                EXPECT_GT(motion * c.direction[axis], 1.0f) << "axis " << axis;
            }
        }
    }
}

TEST_F(SmoothMouseLookTest, AFingerThatSlidesOntoAControlIsLetGo) {
    MakeControl();
    MakeRig();
    Seconds(2.5f);
    Touch(Kind::TouchDown, 1, {1100.0f, 360.0f});
    Frames(1);
    // Onto the control, leftward: once on it the finger no longer moves the view.
    for (float x = 1100.0f; x >= 640.0f; x -= 20.0f) {
        Touch(Kind::TouchMove, 1, {x, 360.0f});
        Frames(1);
    }
    // -1 means that no finger is being followed.
    EXPECT_EQ(look->aim.trackedFinger(), -1);
    // The motion from the drag needs time to run out, or the rest of it would be taken for
    // movement caused on the control.
    Seconds(1.5f);
    const float afterLeaving = Position().x;
    EXPECT_LT(afterLeaving, -1.0f) << "the leftward drag before the control moved the view";
    for (int i = 0; i < 10; ++i) {
        Touch(Kind::TouchMove, 1, {640.0f, 360.0f + static_cast<float>(i)});
        Frames(1);
    }
    Seconds(0.5f);
    EXPECT_NEAR(Position().x, afterLeaving, 0.01f) << "moving on the control leaves the view where it was";
}

TEST_F(SmoothMouseLookTest, WithTwoFingersOnlyTheFirstMovesTheView) {
    MakeRig();
    Seconds(2.5f);
    Touch(Kind::TouchDown, 1, {700.0f, 300.0f});
    Touch(Kind::TouchDown, 2, {1100.0f, 500.0f});
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        const float step = 10.0f * static_cast<float>(i);
        // Finger 1 goes 200 pixels right while finger 2 goes 400 left and 200 up. If the second
        // counted at all, Z would leave 0, and its longer drag would pull X the other way.
        Touch(Kind::TouchMove, 1, {700.0f + step, 300.0f});
        Touch(Kind::TouchMove, 2, {1100.0f - 2.0f * step, 500.0f - step});
        Frames(1);
    }
    Seconds(0.5f);
    EXPECT_EQ(look->aim.trackedFinger(), 1);
    EXPECT_GT(Position().x, 1.0f) << "the first finger's rightward drag wins";
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f) << "the second finger's upward drag is ignored";
}

TEST_F(SmoothMouseLookTest, FocusTakesACloseLookAndGoesBackWithTheBattlefieldInView) {
    MakeRig();
    Seconds(2.5f);
    // The rig starts at a height of 40, so it gets a second to settle at 34, the height that the
    // second Focus press must bring back.
    look->FOV = 34.0f;
    Seconds(1.0f);
    look->Focus();
    Seconds(1.0f);
    const float close = Position().y;
    EXPECT_GT(close, 3.0f) << "the camera stays above the ground";
    EXPECT_LT(close, 20.0f) << "focus looks closer";
    look->Focus();
    Seconds(1.0f);
    EXPECT_NEAR(Position().y, 34.0f, 0.1f) << "the second press returns to the height before focus";
    // A request for height 0 tests the lower bound: the camera must still end at 3.9 or more.
    look->ChangFOV(0.0f);
    Seconds(1.0f);
    EXPECT_GE(Position().y, 3.9f) << "no height a control asks for sinks the camera into the ground";
}

TEST_F(SmoothMouseLookTest, AtSensitivityOneTheGroundFollowsTheFingerPixelForPixel) {
    struct Case {
        const char* name;
        float height;
        float sensitivity;
        glm::vec2 drag;
    };
    const Case cases[] = {
        {"across, at the mission's height", 34.0f, 1.0f, {-160.0f, 0.0f}},
        {"up the screen, at the mission's height", 34.0f, 1.0f, {0.0f, -120.0f}},
        {"across, zoomed in", 15.0f, 1.0f, {150.0f, 0.0f}},
        {"across, at twice the sensitivity", 34.0f, 2.0f, {-80.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        MakeRig({0.0f, c.height, 0.0f});
        // The wanted height equals the starting one, so no zoom mixes with the drag and the pixel
        // measurement reflects sideways motion alone.
        look->FOV = c.height;
        rig->transform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
        engine::GameObject& eye = Create("Main Camera", {0.0f, c.height, 0.0f}, &rig->transform());
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.fieldOfView = 50.0f;
        look->sensitivity = c.sensitivity;
        Seconds(2.5f);
        // The ground point under the middle of the screen, and where it shows after the drag.
        const glm::vec2 middle(640.0f, 360.0f);
        const engine::Ray ray = camera.ScreenPointToRay(middle);
        // Solves for the distance at which the ray's y becomes 0. The camera looks down, so
        // direction.y is negative and the distance comes out positive; a level ray would divide by
        // zero.
        const glm::vec3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        Drag(1, {900.0f, 420.0f}, glm::vec2(900.0f, 420.0f) + c.drag, 12);
        Seconds(1.0f);
        const glm::vec2 moved = glm::vec2(camera.WorldToScreenPoint(ground)) - middle;
        // Dragging right slides the view right, so the ground runs left: the point moves against the finger.
        const glm::vec2 expected = -c.drag * c.sensitivity;
        // The tolerance is 12 percent plus 2 pixels, so 160 allows 21.2, and an axis that should
        // not move still gets 2.
        EXPECT_NEAR(moved.x, expected.x, 0.12f * std::abs(expected.x) + 2.0f);
        EXPECT_NEAR(moved.y, expected.y, 0.12f * std::abs(expected.y) + 2.0f);
        EXPECT_NEAR(Position().y, c.height, 0.1f);
    }
}

TEST_F(SmoothMouseLookTest, NightVisionTogglesFromTheStaticState) {
    struct Case {
        bool nightVisionBefore;
        bool firstPress;
        bool secondPress;
    };
    // Each press gives the effect the static value and then flips the static. Starting from false,
    // the first press leaves the effect off and the static true, and the second switches it on.
    for (const Case c : {Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.nightVisionBefore);
        SmoothMouseLook::NightVision = c.nightVisionBefore;
        // This loop keeps one runtime, so the second case adds another rig and camera beside the
        // first; look and NightVisionCam refer to the new pair.
        MakeRig();
        engine::GameObject& camera = Create("NightCam");
        auto& effect = camera.AddComponent<NightVisionImageEffect>();
        look->NightVisionCam = &camera;
        Frames(1);
        look->NightVIsionEnable();
        EXPECT_EQ(effect.enabled(), c.firstPress);
        EXPECT_EQ(SmoothMouseLook::NightVision, !c.firstPress) << "it holds the opposite of the effect";
        look->NightVIsionEnable();
        EXPECT_EQ(effect.enabled(), c.secondPress);
    }
}

}  // namespace
}  // namespace player_test

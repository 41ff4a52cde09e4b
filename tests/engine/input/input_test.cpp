// Input as the game reads it: queued events applied per frame, the mouse acting as a finger, presses that
// begin and end within one frame, keys and the smoothed movement axes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::TouchPhase;
using Kind = InputEvent::Kind;

// Pushes hand-made events into an Input and reads the result after BeginFrame, which applies the
// queue and moves touches, buttons, keys and axes on by one frame. A frame with nothing pushed
// matters too: it ends one-frame states and delivers a release held back from the frame before.
// Most steps use this frame length; the axis test picks longer ones to get round numbers.
constexpr float kFrame = 1.0f / 60.0f;

TEST(Input, TheLeftMouseButtonIsAlsoAFinger) {
    Input input;
    input.Push({Kind::MouseDown, 0, {100, 200}, {}});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, Input::kMouseFingerId);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(100, 200));
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    input.Push({Kind::MouseMove, 0, {130, 180}, {}});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    // The delta is measured from the position of the previous frame: 130 - 100 and 180 - 200.
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(30, -20));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    input.Push({Kind::MouseUp, 0, {130, 180}, {}});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // An ended touch stays listed for the one frame that reports it, and the next BeginFrame drops
    // it.
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.touchCount(), 0);

    // The other buttons and plain motion make no finger.
    input.Push({Kind::MouseDown, 1, {10, 10}, {}});
    input.Push({Kind::MouseMove, 0, {20, 20}, {}});
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.mousePosition(), glm::vec2(20, 20));
}

TEST(Input, APressThatEndsWithinOneFrameStillShowsAsBeganFirst) {
    for (const auto& [down, up] :
         {std::pair{Kind::TouchDown, Kind::TouchUp}, std::pair{Kind::MouseDown, Kind::MouseUp}}) {
        SCOPED_TRACE(static_cast<int>(down));
        Input input;
        input.Push({down, 0, {50, 60}, {}});
        input.Push({up, 0, {50, 60}, {}});
        input.BeginFrame(kFrame);
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
        // Nothing is pushed here: the release from the first frame was held back so that Began
        // could be seen, and it comes out now.
        input.BeginFrame(kFrame);
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
        input.BeginFrame(kFrame);
        EXPECT_EQ(input.touchCount(), 0);
    }
}

TEST(Input, KeysReportTheirFrameOfChangeAndTheAxesEaseInAndSnapOnReversal) {
    Input input;
    input.Push({Kind::KeyDown, 0, {}, "D"});
    input.BeginFrame(0.1f);
    EXPECT_TRUE(input.GetKeyDown("D"));
    EXPECT_TRUE(input.GetKey("D"));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed axis climbs by 3 per second, so 0.1 s gives 0.3, while the raw axis is at 1 at
    // once.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
    input.BeginFrame(0.3f);
    EXPECT_FALSE(input.GetKeyDown("D"));
    // Another 0.3 s would add 0.9 and reach 1.2, so the value is clamped to 1.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);

    // Reversing drops to zero at once, then eases toward the other side.
    input.Push({Kind::KeyUp, 0, {}, "D"});
    input.Push({Kind::KeyDown, 0, {}, "Left"});
    input.BeginFrame(0.1f);
    EXPECT_TRUE(input.GetKeyUp("D"));
    // Without the drop to zero, the axis would only have eased from 1 to 0.7 in this 0.1 s.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f);
    input.Push({Kind::KeyUp, 0, {}, "Left"});
    input.BeginFrame(1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST(Input, DeviceFingersGetTheLowestFreeIdAndKeepIt) {
    Input input;
    // This id does not fit in 32 bits, so device ids must be kept at full width and not cut down.
    EXPECT_EQ(input.BindDeviceFinger(9000000001), 0);
    EXPECT_EQ(input.BindDeviceFinger(77), 1);
    EXPECT_EQ(input.BindDeviceFinger(9000000001), 0) << "bound once, kept";
    EXPECT_EQ(input.FindDeviceFinger(5), -1);
    input.ReleaseDeviceFinger(9000000001);
    // Finger 77 still holds 1, so the 0 just released is the lowest free id.
    EXPECT_EQ(input.BindDeviceFinger(12), 0);
    // An id that a finger already shows (one a script made, say) is not handed out.
    input.Push({Kind::TouchDown, 2, {0, 0}, {}});
    input.BeginFrame(kFrame);
    // Device 12 holds 0, device 77 holds 1 and the pushed touch shows 2, which leaves 3.
    EXPECT_EQ(input.BindDeviceFinger(13), 3);
}

}  // namespace

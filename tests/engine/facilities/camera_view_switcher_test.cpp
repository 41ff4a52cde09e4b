// The camera-view switcher: the first view at start, the key cycling through views added later, and views
// that went away skipped.
#include <gtest/gtest.h>

#include "engine/facilities/camera_view_switcher.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::CameraViewSwitcher;

// Drives a view switcher through whole runtime frames, with views that are plain objects carrying
// a camera. A view counts as shown when its camera component is enabled, so the tests can tell
// which one is active without rendering. Key presses go in through the runtime's input queue and
// take effect as frames run, which also gives the switcher its start.
class CameraViewSwitcherTest : public ::testing::Test {
  protected:
    engine::GameObject& View(const std::string& name) {
        engine::GameObject& view = runtime.CreateObject(name);
        view.AddComponent<engine::Camera>();
        return view;
    }
    bool Shown(const engine::GameObject& view) const {
        return view.FindComponent<engine::Camera>()->enabled();
    }
    void PressKey(const std::string& key) {
        // Press and release get a frame each, so the key is up again before the next call and
        // pressing it twice counts as two presses.
        runtime.input().Push({engine::InputEvent::Kind::KeyDown, 0, {}, key});
        runtime.Frame(1.0f / 60.0f);
        runtime.input().Push({engine::InputEvent::Kind::KeyUp, 0, {}, key});
        runtime.Frame(1.0f / 60.0f);
    }
    engine::Runtime runtime;
};

TEST_F(CameraViewSwitcherTest, TheKeyCyclesThroughTheViewsIncludingAddedOnes) {
    engine::GameObject& main = View("Main Camera");
    engine::GameObject& cockpit = View("Cockpit");
    engine::GameObject& tail = View("Tail");
    auto& switcher = runtime.CreateObject("Views").AddComponent<CameraViewSwitcher>();
    switcher.views = {&main};
    // The first frame has to run before the other views are added, since that is when the switcher
    // shows its first view.
    runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(Shown(main));
    switcher.AddCamera(cockpit);
    switcher.AddCamera(tail);
    // Adding the cockpit a second time must leave the list at three; a duplicate would also upset
    // the cycle below.
    switcher.AddCamera(cockpit);
    EXPECT_EQ(switcher.views.size(), 3u) << "a view is listed once";
    EXPECT_FALSE(Shown(cockpit)) << "an added view waits for its turn";
    EXPECT_FALSE(Shown(tail));

    // The order of the list, starting after the main view, then wrapping from the last entry to
    // the first and on to the second.
    const engine::GameObject* expected[] = {&cockpit, &tail, &main, &cockpit};
    for (const engine::GameObject* next : expected) {
        PressKey("V");
        // Checking all three views shows that the previous one was switched off, not just that the
        // next came on.
        for (const engine::GameObject* view : {&main, &cockpit, &tail}) {
            EXPECT_EQ(Shown(*view), view == next) << next->name() << " / " << view->name();
        }
    }
    PressKey("C");
    EXPECT_TRUE(Shown(cockpit)) << "other keys change nothing";
}

TEST_F(CameraViewSwitcherTest, AViewThatWentAwayIsSkipped) {
    engine::GameObject& main = View("Main Camera");
    engine::GameObject& gone = View("Gone");
    engine::GameObject& last = View("Last");
    auto& switcher = runtime.CreateObject("Views").AddComponent<CameraViewSwitcher>();
    switcher.views = {&main, &gone, &last};
    runtime.Frame(1.0f / 60.0f);
    runtime.Destroy(gone);
    // Runs a frame after the destruction so that the object is gone before the switcher moves on.
    runtime.Frame(1.0f / 60.0f);
    switcher.NextView();
    // Index 2 shows that the lost view keeps its slot in the list: the switcher goes from 0 past 1
    // to 2.
    EXPECT_EQ(switcher.currentView(), 2);
    EXPECT_TRUE(Shown(last));
    EXPECT_FALSE(Shown(main));
}

}  // namespace

// The pad in menus and in the weapon rack: the pointer it walks taps the button under it, and the shoulders
// step over weapons whose buttons are hidden.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hud/pad_cursor.h"
#include "hud/weapon_button_cycle.h"
#include "player/weapon_controller.h"

namespace {

class PadControlsTest : public ::testing::Test {
  protected:
    PadControlsTest() {
        RegisterGameClasses(runtime.registry());
        // `GameManager::instance` is static and would otherwise still hold what an earlier test
        // left there.
        GameManager::instance.reset();
        canvas.AddComponent<engine::Canvas>();
    }
    engine::Button& MakeButton(const char* name, glm::vec2 position) {
        engine::GameObject& object = runtime.CreateObject(name, &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {160.0f, 80.0f};
        rect.SetAnchoredPosition(position);
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    void Key(const char* key, bool down) {
        // This only queues the event, so a frame has to run afterwards before a test can expect an
        // effect.
        runtime.input().Push(
            {down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp, 0, {}, key});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    engine::Runtime runtime{
        engine::RuntimeOptions{1, std::filesystem::path(VALKORETH_SOURCE_DIR) / "assets"}};
    // Initialised from `runtime`, so it has to stay declared after it: members are initialised in
    // order of declaration.
    engine::GameObject& canvas = runtime.CreateObject("Menu");
};

TEST_F(PadControlsTest, ThePointerWalksWithTheDpadAndATapsTheButtonUnderIt) {
    engine::LoadError error;
    ASSERT_NE(runtime.scenes().Instantiate(*runtime.scenes().FindTemplate("pad_cursor", error)), nullptr);
    engine::Button& left = MakeButton("Left", {-300.0f, 0.0f});
    engine::Button& middle = MakeButton("Middle", {0.0f, 0.0f});
    int leftClicks = 0, middleClicks = 0;
    left.clicked.Add(this, [&] { ++leftClicks; });
    middle.clicked.Add(this, [&] { ++middleClicks; });
    Frames(2);
    PadCursor* cursor = runtime.world().FindObjectsOfType<PadCursor>().front();
    EXPECT_FALSE(cursor->Pointer->gameObject().activeSelf()) << "hidden until the pad is used";

    // Press and release get frames of their own, so the button is held for one frame before it is
    // let go, and three more frames leave time for the click to arrive.
    const auto tap = [&] {
        Key("PadA", true);
        Frames(1);
        Key("PadA", false);
        Frames(3);
    };
    tap();
    EXPECT_TRUE(cursor->Pointer->gameObject().activeSelf()) << "the first press shows the pointer";
    EXPECT_EQ(middleClicks, 0) << "and taps nothing";
    tap();
    EXPECT_EQ(middleClicks, 1) << "the pointer starts at the middle of the screen";

    // The buttons are 160 wide, so a stop up to 80 pixels to either side of the left one's centre
    // still hits it, and the walk need not end exactly on 300.
    Key("PadLeft", true);
    Frames(20);  // 900 pixels a second for a third of a second: onto the left button, 300 pixels left
    Key("PadLeft", false);
    tap();
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(middleClicks, 1);
}

TEST_F(PadControlsTest, TheShouldersStepOverWeaponsWhoseButtonsAreHidden) {
    engine::GameObject& drone = runtime.CreateObject("Fighter");
    WeaponController& rack = drone.AddComponent<WeaponController>();
    WeaponButtonCycle& cycle = canvas.AddComponent<WeaponButtonCycle>();
    std::vector<int> pressed;
    for (int slot = 0; slot < 4; ++slot) {
        engine::Button& button = MakeButton("Weapon", {slot * 100.0f, -200.0f});
        // `slot` is captured by copy because the loop variable changes and then goes out of scope
        // before a click runs. The handler also sets `CurrentWeapon`, so the next step starts from
        // the slot just pressed.
        button.clicked.Add(this, [&, slot] {
            pressed.push_back(slot);
            rack.CurrentWeapon = slot;
        });
        cycle.Buttons.emplace_back(&button);
    }
    cycle.Buttons[2]->gameObject().SetActive(false);  // rockets still locked
    Frames(1);
    // From slot 0, right goes to 1; right again skips the hidden 2 and reaches 3; right wraps
    // round to 0; left wraps back to 3. The release between presses makes the repeated right
    // shoulder count as a new press.
    for (const char* key : {"PadRightShoulder", "PadRightShoulder", "PadRightShoulder", "PadLeftShoulder"}) {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
    EXPECT_EQ(pressed, (std::vector<int>{1, 3, 0, 3}));
}

}  // namespace

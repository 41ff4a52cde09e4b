// A pad's controls as the game reads them: buttons as "Pad..." keys (Start as the back key), triggers as keys
// once pulled past half way, and the left stick, past its dead zone, as the movement axes.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/game_pads.h"
#include "engine/input/input.h"

namespace {

// Builds SDL controller events by hand and runs them through GamePads into Input, one frame per
// event. The fixture holds both objects, so buttons, triggers and stick positions carry over from
// one Send to the next within a test. No event announces the pad beforehand: button and axis
// events from instance 3 must work by themselves.
SDL_Event Button(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = 3;
    event.cbutton.button = button;
    return event;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

class GamePadsTest : public ::testing::Test {
  protected:
    // Handle must take the event before BeginFrame, which makes the change visible; a frame per
    // event keeps each key-down and key-up edge separately observable.
    void Send(const SDL_Event& event) {
        EXPECT_TRUE(pads.Handle(event, input));
        input.BeginFrame(1.0f / 60.0f);
    }

    engine::GamePads pads;
    engine::Input input;
};

TEST_F(GamePadsTest, ButtonsArriveAsKeysAndStartIsTheBackKey) {
    const std::pair<Uint8, const char*> cases[] = {{SDL_CONTROLLER_BUTTON_A, "PadA"},
                                                   {SDL_CONTROLLER_BUTTON_START, "Escape"},
                                                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRightShoulder"},
                                                   {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadUp"}};
    for (const auto& [button, key] : cases) {
        SCOPED_TRACE(key);
        Send(Button(button, true));
        EXPECT_TRUE(input.GetKeyDown(key));
        Send(Button(button, false));
        EXPECT_TRUE(input.GetKeyUp(key));
        EXPECT_FALSE(input.GetKey(key));
    }
}

TEST_F(GamePadsTest, ATriggerIsAKeyHeldWhilePulledPastHalfWay) {
    // Out of 32767, 10000 is about 0.31, 20000 about 0.61 and 15000 about 0.46, so the key goes
    // down at the second pull, stays down at the third and comes up at the last.
    const std::pair<Sint16, bool> pulls[] = {{10000, false}, {20000, true}, {32767, true}, {15000, false}};
    for (const auto& [value, held] : pulls) {
        SCOPED_TRACE(value);
        Send(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value));
        EXPECT_EQ(input.GetKey("PadRightTrigger"), held);
    }
}

TEST_F(GamePadsTest, TheLeftStickPastItsDeadZoneMovesTheAxesWithUpAsUp) {
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // The negative end reaches -32768 but the positive one only 32767, yet full travel must read 1
    // on both axes.
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 1.0f) << "pushed forward, SDL's y is negative";
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0f)
        << "a resting stick's wobble does not turn the view";
    // About half travel gives -0.375, which fits a dead zone of 0.2 with the rest rescaled: (0.5 -
    // 0.2) / 0.8.
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, -16384));
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), -0.375f, 0.01f) << "half way past the dead zone";
}

TEST_F(GamePadsTest, OtherEventsAreLeftToTheRestOfTheLoop) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.Handle(key, input));
}

}  // namespace

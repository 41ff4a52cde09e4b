// SDL's events, built by hand, as the game's input sees them.
#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/sdl_event_translation.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::TranslateSdlEvent;

// Feeds hand-built SDL events to TranslateSdlEvent, which queues them on an Input, and checks what
// the game reads after BeginFrame. Finger positions are fractions of the screen size set on the
// Input, while mouse positions are multiplied by the scale passed with each event. The translator
// also filters, since SDL can report one action both as a touch and as a mouse event. Bindings
// from SDL finger ids to small ids live in the Input and last across frames.
constexpr float kFrame = 1.0f / 60.0f;

// The default device is any value other than SDL_MOUSE_TOUCHID, which marks touches that SDL makes
// from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
// stands for a real mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Throws when the id is not shown, so a missing touch fails the test with its number instead of
// dereferencing null.
const engine::Touch& TouchOf(const Input& input, int id) {
    const engine::Touch* touch = input.FindTouch(id);
    if (!touch) throw std::runtime_error("no touch " + std::to_string(id));
    return *touch;
}

TEST(SdlEvents, FingersBecomeTouchesInScreenPixelsWithSmallReusedIds) {
    Input input;
    // Width and height differ so that mixed-up axes would show: x 0.25 of 1000 and y 0.5 of 500
    // both come to 250.
    input.SetScreenSize({1000, 500});
    TranslateSdlEvent(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f), input, 1.0f);
    TranslateSdlEvent(Finger(SDL_FINGERDOWN, 42, 1.0f, 0.0f), input, 1.0f);
    // SDL's own touches made up from the mouse, and motion of a finger never seen, change nothing.
    TranslateSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), input, 1.0f);
    TranslateSdlEvent(Finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f), input, 1.0f);
    input.BeginFrame(kFrame);
    // Only the two real fingers count. They take ids 0 and 1 in the order they went down, whatever
    // the size of their SDL ids.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(TouchOf(input, 0).position, glm::vec2(250, 250));
    EXPECT_EQ(TouchOf(input, 1).position, glm::vec2(1000, 0));

    TranslateSdlEvent(Finger(SDL_FINGERMOTION, 987654321, 0.3f, 0.5f), input, 1.0f);
    TranslateSdlEvent(Finger(SDL_FINGERUP, 42, 1.0f, 0.0f), input, 1.0f);
    input.BeginFrame(kFrame);
    EXPECT_EQ(TouchOf(input, 0).phase, TouchPhase::Moved);
    // 0.3 of 1000 is 300, less the earlier 250.
    EXPECT_EQ(TouchOf(input, 0).deltaPosition, glm::vec2(50, 0));
    EXPECT_EQ(TouchOf(input, 1).phase, TouchPhase::Ended);

    // This frame clears the ended touch, because an id still on show is not handed out. Finger
    // 987654321 keeps 0, so 555 then gets 1.
    input.BeginFrame(kFrame);
    TranslateSdlEvent(Finger(SDL_FINGERDOWN, 555, 0.0f, 1.0f), input, 1.0f);
    input.BeginFrame(kFrame);
    EXPECT_EQ(TouchOf(input, 1).phase, TouchPhase::Began) << "the lifted finger's id is free again";
    EXPECT_EQ(TouchOf(input, 1).position, glm::vec2(0, 500));
}

TEST(SdlEvents, MouseEventsAreScaledToPixelsAndTouchEchoesAreDropped) {
    Input input;
    TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50), input, 2.0f);
    TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID), input,
                      2.0f);
    input.BeginFrame(kFrame);
    // SDL numbers the right button 3, but the game reads it as 1, with the left as 0.
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0)) << "a touch's mouse echo is not a click";
    // Had the echo at 300, 300 been let through, the position would be 600, 600 rather than the
    // right click's 200, 100.
    EXPECT_EQ(input.mousePosition(), glm::vec2(200, 100));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 60;
    motion.motion.y = 70;
    TranslateSdlEvent(motion, input, 2.0f);
    TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 70), input, 2.0f);
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(TouchOf(input, Input::kMouseFingerId).position, glm::vec2(120, 140));
}

TEST(SdlEvents, WheelNotchesAddUpWithinAFrameAndAFlippedWheelTurnsTheOtherWay) {
    Input input;
    auto wheel = [&](int y, SDL_MouseWheelDirection direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = y;
        event.wheel.direction = direction;
        // Positions would be doubled by this scale, but wheel notches must not be: -1 and -2 still
        // add up to -3.
        TranslateSdlEvent(event, input, 2.0f);
    };
    wheel(-1, SDL_MOUSEWHEEL_NORMAL);
    wheel(-2, SDL_MOUSEWHEEL_NORMAL);
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f, -3.0f));
    wheel(1, SDL_MOUSEWHEEL_FLIPPED);
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f, -1.0f));
    // A frame without wheel events reads zero, so the scroll is a per-frame amount and not a
    // running total.
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f));
}

TEST(SdlEvents, KeysArriveByTheNamesTheGameUses) {
    // Several SDL keys may share one name: the back key counts as Escape, and keypad 2 as the
    // digit 2.
    const std::pair<SDL_Keycode, const char*> names[] = {
        {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"},
        {SDLK_SPACE, "Space"},   {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"},   {SDLK_UP, "Up"},
        {SDLK_DOWN, "Down"},     {SDLK_a, "A"},
        {SDLK_z, "Z"},           {SDLK_0, "0"},
        {SDLK_4, "4"},           {SDLK_KP_2, "2"},
        {SDLK_F11, "F11"},       {SDLK_RETURN, "Return"},
        {SDLK_PAGEUP, "PageUp"},
    };
    for (const auto& [key, name] : names) {
        EXPECT_EQ(engine::SdlKeyName(key), name) << key;
    }

    Input input;
    TranslateSdlEvent(Key(SDL_KEYDOWN, SDLK_f), input, 1.0f);
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.GetKeyDown("F"));
    TranslateSdlEvent(Key(SDL_KEYUP, SDLK_f), input, 1.0f);
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.GetKeyUp("F"));
    // A repeat that arrives after the release (events reordered by a busy system) is no new press.
    TranslateSdlEvent(Key(SDL_KEYDOWN, SDLK_f, 1), input, 1.0f);
    input.BeginFrame(kFrame);
    // Checks the held state as well as the press, since a key marked down here would have no later
    // release to clear it.
    EXPECT_FALSE(input.GetKey("F"));
}

}  // namespace

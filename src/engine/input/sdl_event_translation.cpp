/*
 * Maps SDL finger, mouse and key events to InputEvents and pushes them on Input's queue, where
 * they wait for the next BeginFrame. TranslateSdlEvent chooses by event type and brings positions
 * to pixels before queueing. Fingers go through PushFinger, which also swaps SDL's finger identity
 * for a small id bound in Input, so a finger's down must arrive before its moves and its up. Keys
 * travel by the names SdlKeyName gives them.
 */
#include "engine/input/sdl_event_translation.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "engine/input/input.h"

namespace engine {
namespace {

// The results are the button numbers InputEvent::id uses; -1 makes the caller drop the event.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Clamping keeps a finger reported slightly outside on the screen's edge. On a 1280 wide screen, x
// 0.5 becomes 640 and 1.02 becomes 1280.
glm::vec2 FingerPixels(const SDL_TouchFingerEvent& finger, const Input& input) {
    const glm::vec2 size(input.screenSize());
    return {std::clamp(finger.x, 0.0f, 1.0f) * size.x, std::clamp(finger.y, 0.0f, 1.0f) * size.y};
}

void PushFinger(const SDL_TouchFingerEvent& finger, Input& input, InputEvent::Kind kind) {
    // Touches that SDL makes up from the mouse would double the mouse's own finger.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const int64_t device = static_cast<int64_t>(finger.fingerId);
    int id = input.FindDeviceFinger(device);
    if (kind == InputEvent::Kind::TouchDown) {
        // Bound now rather than when the event is applied, so moves and the up polled before the
        // next frame already find the id.
        id = input.BindDeviceFinger(device);
    } else if (id < 0) {
        // A move or up without a bound down has no touch to act on.
        return;
    }
    input.Push(InputEvent{kind, id, FingerPixels(finger, input), {}});
    // Erased last, since the lookup above needs the binding; the queued up carries its own copy of
    // the id.
    if (kind == InputEvent::Kind::TouchUp) input.ReleaseDeviceFinger(device);
}

}  // namespace

std::string SdlKeyName(std::int32_t key) {
    // SDL's letter codes are the lower-case characters in a row, so SDLK_c is 2 past SDLK_a and
    // gives "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    // Tested apart because SDL's keypad 0 code follows 9 instead of preceding 1.
    if (key == SDLK_KP_0) return "0";
    // F1 to F12 have consecutive codes: F11 is 10 past F1, giving "F11".
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_AC_BACK:
            return "Escape";  // a phone's back key is the game's back key
        // Left and right variants share a name, and with it a single key state in Input.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return "Shift";
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return "Control";
        case SDLK_LALT:
        case SDLK_RALT:
            return "Alt";
        default:
            break;
    }
    // Anything else by SDL's own name without spaces ("Page Up" → "PageUp").
    std::string name = SDL_GetKeyName(key);
    // The unsigned char parameter matters: SDL's names are UTF-8, and isspace is undefined for
    // negative values. A key without a name stays empty here, and the caller drops it.
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }),
               name.end());
    return name;
}

void TranslateSdlEvent(const SDL_Event& event, Input& input, float pixelScale) {
    using Kind = InputEvent::Kind;
    // A zero or negative scale falls back to 1, which would otherwise collapse or mirror every
    // mouse position.
    const float scale = pixelScale > 0.0f ? pixelScale : 1.0f;
    switch (event.type) {
        case SDL_FINGERDOWN:
            PushFinger(event.tfinger, input, Kind::TouchDown);
            break;
        case SDL_FINGERMOTION:
            PushFinger(event.tfinger, input, Kind::TouchMove);
            break;
        case SDL_FINGERUP:
            PushFinger(event.tfinger, input, Kind::TouchUp);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL echoes every touch as a mouse click; the finger events already carry it.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonIndex(event.button.button);
            // Side buttons end here and never reach the queue, not even for their position.
            if (button < 0) break;
            // At a scale of 2, window x 100 becomes pixel 200, the same units finger positions
            // use.
            const glm::vec2 position(static_cast<float>(event.button.x) * scale,
                                     static_cast<float>(event.button.y) * scale);
            input.Push(InputEvent{
                event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, button, position, {}});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 position(static_cast<float>(event.motion.x) * scale,
                                     static_cast<float>(event.motion.y) * scale);
            input.Push(InputEvent{Kind::MouseMove, 0, position, {}});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports natural scrolling with both signs reversed; undoing that keeps positive
            // y away from the player.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const glm::vec2 notches(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
            input.Push(InputEvent{Kind::MouseWheel, 0, notches * flip, {}});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL marks the key-downs that a held key generates; the first press and the release
            // have repeat 0 and go on.
            if (event.key.repeat != 0) break;
            std::string name = SdlKeyName(event.key.keysym.sym);
            if (name.empty()) break;
            input.Push(
                InputEvent{event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {}, std::move(name)});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine

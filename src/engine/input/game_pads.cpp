/*
 * Turns SDL game controller events into the game's own input: buttons and triggers become key-down
 * and key-up events under key names, and the left stick becomes a two-axis value. Handle is the
 * entry point for events and also opens and closes pads as they come and go. Open pads and their
 * stick positions are kept by SDL instance id, so they survive changes in the device order.
 */
#include "engine/input/game_pads.h"

#include <SDL.h>

#include <cmath>

#include <spdlog/spdlog.h>
#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace engine {

namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerPulled = 0.5f;

// The raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and is
// clamped.
float AxisValue(Sint16 raw) {
    return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

// Inside the dead zone a worn stick rests at zero; outside it the throw starts again from zero.
float WithDeadZone(float value) {
    const float magnitude = std::abs(value);
    if (magnitude < kStickDeadZone) return 0.0f;
    // A throw of 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5; a full throw still reaches 1.
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), value);
}

}  // namespace

// Handle and Close both use this mapping, so a press and its release carry the same name. An empty
// name marks a button the game does not use, and callers must check for it.
std::string PadButtonName(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return "PadA";
        case SDL_CONTROLLER_BUTTON_B:
            return "PadB";
        case SDL_CONTROLLER_BUTTON_X:
            return "PadX";
        case SDL_CONTROLLER_BUTTON_Y:
            return "PadY";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "PadBack";
        // Start is the pad's back key, as Escape is the keyboard's: it pauses a mission.
        case SDL_CONTROLLER_BUTTON_START:
            return "Escape";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "PadLeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "PadRightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "PadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "PadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "PadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "PadRight";
        default:
            return "";
    }
}

GamePads::GamePads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::info("game controllers are not available ({})", SDL_GetError());
        // started_ stays false, so the destructor does not quit a subsystem that never came up.
        return;
    }
    started_ = true;
    // Pads plugged in before the start arrive as device-added events too; Open ignores a pad seen twice.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        Open(index);
}

// Pads are closed while the subsystem is still running, then the subsystem is released.
GamePads::~GamePads() {
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes a device index, which shifts as devices come and go, and stores the pad under its instance
// id, which stays the same while it is connected. An index that is no game controller, or a pad
// that fails to open, adds nothing.
void GamePads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads_.contains(id)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_[id] = pad;
        spdlog::info("game controller connected: {}",
                     SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
    }
}

// A pad pulled out mid-press lets go of everything it held, so nothing stays fired or turned.
void GamePads::Close(int instanceId, Input& input) {
    const auto found = pads_.find(instanceId);
    // Devices that were never opened as pads end here, without touching the input.
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    sticks_.erase(instanceId);
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        const std::string name = PadButtonName(button);
        // Only names that are down now get a key-up, so the game sees no release without a press.
        if (!name.empty() && input.GetKey(name)) input.Push({InputEvent::Kind::KeyUp, 0, {}, name});
    }
    for (auto& [key, held] : triggersHeld_) {
        if (held) input.Push({InputEvent::Kind::KeyUp, 0, {}, key});
        held = false;
    }
    input.SetPadStick(glm::vec2(0.0f));
    spdlog::info("game controller disconnected");
}

// Makes a key out of an analogue trigger. Motion events arrive for every small movement, so only a
// crossing of the threshold is passed on: values 0.3, 0.6, 0.8, 0.4 send a key-down at 0.6 and a
// key-up at 0.4. A trigger seen for the first time counts as released.
void GamePads::Trigger(const char* key, float value, Input& input) {
    bool& held = triggersHeld_[key];
    const bool pulled = value >= kTriggerPulled;
    if (pulled == held) return;
    held = pulled;
    input.Push({pulled ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, key});
}

// Returns true for every controller or joystick event listed here, even when it changes nothing,
// and false for the rest, which are left to the caller.
bool GamePads::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in this field when a pad is added, but an instance id when
            // one is removed, which is why Open and Close take different numbers.
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::string name = PadButtonName(event.cbutton.button);
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (!name.empty())
                input.Push({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, name});
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float value = AxisValue(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY: {
                    // Each event carries one axis, so the other is remembered here and both are
                    // sent on together.
                    glm::vec2& stick = sticks_[event.caxis.which];
                    // Screen up is stick up: SDL's stick y grows downward.
                    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                        stick.x = WithDeadZone(value);
                    } else {
                        stick.y = -WithDeadZone(value);
                    }
                    input.SetPadStick(stick);
                    return true;
                }
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    Trigger("PadLeftTrigger", value, input);
                    return true;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Trigger("PadRightTrigger", value, input);
                    return true;
                // The right stick is taken but has no effect.
                default:
                    return true;
            }
        }
        // SDL also reports a controller's activity as plain joystick events. The controller cases
        // above already act on it, so these are claimed and dropped.
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION:
        case SDL_JOYBALLMOTION:
            return true;
        default:
            return false;
    }
}

}  // namespace engine

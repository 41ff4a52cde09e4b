#pragma once
// Game controllers through SDL's controller layer. Pads are opened as they are plugged in and closed as they
// go; their buttons arrive as keys named "PadA", "PadB", "PadX", "PadY", "PadBack", "Escape" (Start, the back
// key), "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown", "PadLeft", "PadRight", the triggers as the
// keys "PadLeftTrigger" and "PadRightTrigger" once pulled past half way, and the left stick as the two
// movement axes. Only the display's event loop uses it.
#include <map>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

class GamePads {
  public:
    /// Starts SDL's controller layer and opens the pads already plugged in.
    GamePads();
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    /// Takes a controller event (plugging, buttons, axes) into `input`; false for every other event.
    bool Handle(const SDL_Event& event, Input& input);
    int padCount() const { return static_cast<int>(pads_.size()); }

  private:
    void Open(int deviceIndex);
    void Close(int instanceId, Input& input);
    void Trigger(const char* key, float value, Input& input);

    bool started_ = false;
    // By SDL's joystick instance id.
    std::map<int, _SDL_GameController*> pads_;
    std::map<std::string, bool> triggersHeld_;
    // Each pad's left stick as its last axis events left it, y up.
    std::map<int, glm::vec2> sticks_;
};

/// The key name of an SDL controller button, empty for buttons the game does not use.
std::string PadButtonName(int sdlButton);

}  // namespace engine

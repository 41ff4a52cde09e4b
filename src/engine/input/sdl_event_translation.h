#pragma once
// Turns SDL's events into the engine's input events. Only the display's event loop and the input tests use
// it.
#include <string>

#include <SDL.h>

namespace engine {

class Input;

/// Queues what the event means for input: fingers (normalised 0..1, scaled to the input's screen size), mouse
/// buttons and motion (window coordinates × pixelScale, for high-DPI windows), keys by name. Other events
/// (and SDL's mouse events made up from touches, and key repeats) change nothing.
void TranslateSdlEvent(const SDL_Event& event, Input& input, float pixelScale);

/// The name Input uses for a key: "Escape", "Space", "Left", "A", "1", "F11" ...; empty for keys without one.
std::string SdlKeyName(SDL_Keycode key);

}  // namespace engine

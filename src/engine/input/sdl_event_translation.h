#pragma once
// Turns SDL's events into the engine's input events, for the display's event loop. SDL's own types stay
// declared, not included, so the platform folder can use this without SDL leaking through a header.
#include <cstdint>
#include <string>

union SDL_Event;

namespace engine {

class Input;

/// Queues what the event means for input: fingers (normalised 0..1, scaled to the input's screen size), mouse
/// buttons and motion (window coordinates × pixelScale, for high-DPI windows), keys by name. Other events
/// (and SDL's mouse events made up from touches, and key repeats) change nothing.
void TranslateSdlEvent(const SDL_Event& event, Input& input, float pixelScale);

/// The name Input uses for an SDL key code: "Escape", "Space", "Left", "A", "1", "F11" ...; empty for keys
/// without one.
std::string SdlKeyName(std::int32_t key);

}  // namespace engine

/*
 * Turns the enabling and disabling of its object into static events.
 */
#include "hud/off_screen_canvas_toggle.h"

void OffScreenCanvasToggle::OnEnable() {
    if (ToggleOff.listenerCount() > 0) ToggleOff.Raise();
}

void OffScreenCanvasToggle::OnDisable() {
    if (ToggleOn.listenerCount() > 0) ToggleOn.Raise();
}

/*
 * Applies the panel events to a canvas group, and listens only while enabled.
 */
#include "hud/off_screen_toggle_reciever.h"

#include "engine/ui/canvas_group.h"
#include "hud/off_screen_canvas_toggle.h"

void OffScreenToggleReciever::OnEnable() {
    OffScreenCanvasToggle::ToggleOn.Add(this, &OffScreenToggleReciever::ToggleOn);
    OffScreenCanvasToggle::ToggleOff.Add(this, &OffScreenToggleReciever::ToggleOff);
}

void OffScreenToggleReciever::OnDisable() {
    OffScreenCanvasToggle::ToggleOn.Remove(this, &OffScreenToggleReciever::ToggleOn);
    OffScreenCanvasToggle::ToggleOff.Remove(this, &OffScreenToggleReciever::ToggleOff);
}

void OffScreenToggleReciever::ToggleOn() {
    if (engine::CanvasGroup* group = thisCanvasGroup.get()) group->alpha = 1.0f;
}

void OffScreenToggleReciever::ToggleOff() {
    // Only the alpha changes. The object stays active, so OnDisable does not run and the listener
    // for the next ToggleOn remains in place.
    if (engine::CanvasGroup* group = thisCanvasGroup.get()) group->alpha = 0.0f;
}

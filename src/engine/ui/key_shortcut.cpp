/*
 * Turns key changes into simulated presses of the button on the same object, polled by the UI
 * system while enabled.
 */
#include "engine/ui/key_shortcut.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace engine {

void KeyShortcut::Poll(const Input& input) {
    Button* button = gameObject().FindComponent<Button>();
    if (!button || key.empty()) return;
    if (input.GetKeyDown(key)) {
        if (mode == KeyShortcutMode::Click) {
            button->SimulateClick();
        } else if (!holding_) {
            // Stays false when the button refuses the press, so no release follows.
            holding_ = button->SimulatePress();
        }
    }
    // A key pressed and lifted within one frame releases in this same poll; the GetKey test also
    // ends a hold whose key-up went unseen.
    if (holding_ && (input.GetKeyUp(key) || !input.GetKey(key))) {
        holding_ = false;
        button->SimulateRelease();
    }
}

void KeyShortcut::OnEnable() {
    runtime().ui().AddShortcut(*this);
}

void KeyShortcut::OnDisable() {
    holding_ = false;
    runtime().ui().RemoveShortcut(*this);
}

}  // namespace engine

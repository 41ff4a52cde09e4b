#pragma once
// A desktop key for the button on the same object: the key acts through the visible control, so the game sees
// exactly the press a finger makes (and nothing while the button is hidden or not interactable).
#include <string>

#include "engine/object/behaviour.h"

namespace engine {

class Input;

enum class KeyShortcutMode {
    /// Key down: press, release and click.
    Click,
    /// Key down presses, key up releases.
    Hold,
};

class KeyShortcut final : public Behaviour {
  public:
    /// A key name as Input spells it: "F", "1", "Escape", "Space".
    std::string key;
    KeyShortcutMode mode = KeyShortcutMode::Click;

    /// Acts on this frame's key changes; the UI calls it with the pointers, before any Update.
    void Poll(const Input& input);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool holding_ = false;
};

}  // namespace engine

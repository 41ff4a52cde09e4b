#pragma once
// On a menu panel: hides the off-screen indicator layer while the panel is open and shows it when it closes.
// The switch keeps no count, so the last panel event wins.
#include "engine/object/behaviour.h"
#include "engine/schedule/event.h"

class OffScreenCanvasToggle : public engine::Behaviour {
  public:
    using OffScreenToggle = engine::Event<>;
    /// Raised when a panel closes.
    static inline OffScreenToggle ToggleOn;
    /// Raised when a panel opens.
    static inline OffScreenToggle ToggleOff;

    void OnEnable() override;
    void OnDisable() override;
};

#pragma once
// On the off-screen indicator layer: follows the panels' switch through the alpha of the layer's canvas
// group.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class CanvasGroup;
}

class OffScreenToggleReciever : public engine::Behaviour {
  public:
    /// The canvas group whose alpha shows (1) or hides (0) the layer.
    engine::Ref<engine::CanvasGroup> thisCanvasGroup;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows the layer.
    void ToggleOn();
    /// Hides the layer.
    void ToggleOff();
};

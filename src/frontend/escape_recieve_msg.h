#pragma once
// The back key for a popup panel: Escape closes the panel of the Menu on this object while it is shown. When
// several such panels are open, one press closes only the one drawn on top.
#include "engine/object/behaviour.h"

namespace engine {
class Runtime;
}
class Menu;

class Escape_RecieveMsg : public engine::Behaviour {
  public:
    void Update() override;
    /// Closes the panel; bound to the panel's close control.
    void EscapeIsClicked();

    /// True when a panel of the runtime's scene was closed by the back key in the current frame (so the key
    /// means nothing else).
    static bool ClosedAPanelThisFrame(engine::Runtime& runtime);

  private:
    Menu* Panel() const;
    bool IsTopmostOpenPanel() const;

    // The frame this handler last closed its panel in, so that one press closes one panel.
    long long closedOnFrame_ = -1;
};

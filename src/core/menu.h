#pragma once
// Marks an interface panel. A panel is shown and hidden by activating its object.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class Menu : public engine::Behaviour {
  public:
    void Show();
    void Hide();
    /// Plays the mission manager's star sound once on the player's audio source (called by panel animations).
    void PlayAudio();

    // The menus' panel switching. Both need a current panel; without one nothing changes.
    /// Hides the current panel and shows `menu` as the new current one.
    static void ShowInstead(engine::Ref<Menu>& current, Menu* menu);
    /// Shows `menu` over the current panel and makes it the current one.
    static void ShowOver(engine::Ref<Menu>& current, Menu* menu);
};

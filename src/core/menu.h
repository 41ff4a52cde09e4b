#pragma once
// Marks an interface panel. A panel is shown and hidden by activating its object.
#include "engine/object/behaviour.h"

class Menu : public engine::Behaviour {
public:
    void Show();
    void Hide();
    /// Plays the mission manager's star sound once on the player's audio source (called by panel animations).
    void PlayAudio();
};

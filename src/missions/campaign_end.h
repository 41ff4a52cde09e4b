#pragma once
// The end of the campaign. In the catalogue the first-run scene follows the last mission, so the next-mission
// control of the last mission leads to the main menu instead, and the menu says the campaign is complete.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class Menu;

class CampaignEnd : public engine::Behaviour {
  public:
    /// Build index of the campaign's last mission.
    static constexpr int kLastMissionBuildIndex = 27;
    /// Set when the player leaves the last mission by its next-mission control; the menu's notice clears it.
    static inline bool Completed = false;
    /// The main menu's panel that says the campaign is complete.
    engine::Ref<Menu> Notice;

    /// Shows the notice once after the last mission was left for the menu.
    void Start() override;
};

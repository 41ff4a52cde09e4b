#pragma once
// The energy offer panel: refill the energy meter, or buy unlimited energy, for coins; then on to the
// mission-selection screen. A short wallet opens the store instead. The panel is this behaviour's own Menu.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
}
class Menu;

class EnergyRefillManager : public engine::Behaviour {
  public:
    engine::Ref<Menu> StoreMenu;
    engine::Ref<Menu> LevelSelectionMenu;
    /// Tells the player the meter is too low to fly; shown only when a mission start opened the offer.
    engine::Ref<engine::GameObject> EmptyNotice;

    /// Opens the offer because a mission could not start for want of energy.
    void OfferForAnEmptyMeter();
    void OnDisable() override;

    /// Fills "Energy" for `coins`; a full meter is not sold again.
    void RefillEnergy(int coins);
    /// Writes "InfiniteEnergy" for `coins`; unlimited energy is sold once.
    void InfiniteEnergy(int coins);

  private:
    template <class Grant>
    void Sell(int coins, bool alreadyHeld, Grant grant);
};

#pragma once
// One category of the hangar (drones, mini-guns or missile launchers): which model card is looked at, whether
// it is owned, and buying it with cash or coins through the category's buy dialog. Looking at an owned card
// selects it under the category key, where missions read it.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class DroneSpecs;
class Menu;

class ModelSelection : public engine::Behaviour {
  public:
    /// Index of the card being looked at.
    int CurrentValue = 0;
    /// The category's model cards in page order; each carries a DroneSpecs.
    std::vector<engine::Ref<engine::GameObject>> Model;
    /// Lock overlay of each card, in the same order.
    std::vector<engine::Ref<engine::GameObject>> LockImg;
    engine::Ref<engine::GameObject> UnlockButton;
    engine::Ref<engine::GameObject> DoneButton;
    engine::Ref<engine::GameObject> SpendMoneyButton;
    engine::Ref<engine::GameObject> SpendCoinsButton;
    /// The category key: "DroneSelected", "MiniGunSelected" or "MessileSelected".
    std::string ModelPrefName;
    /// Price labels of the card looked at (the coins label carries the cash price, the cash label the coins).
    engine::Ref<engine::Text> CoinsWorthShow;
    engine::Ref<engine::Text> CashWorthShow;
    engine::Ref<Menu> ItemLockedMenu;
    engine::Ref<Menu> StoreMenu;
    /// The buy dialog's cash and coin prices.
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Text> CoinsText;

    /// Opens on the stored selection, wires the buttons (the done button confirms the looked-at card's
    /// loadout) and locks the cards not owned.
    void Start() override;
    /// Keeps the price labels on the card looked at.
    void Update() override;
    void NextModel();
    void PrevModel();
    void ItemsLockedMenuOpen();
    void SpendMoney();
    void SpendCoins();
    /// Equips model 0 of the category.
    void BackBtn();

  private:
    DroneSpecs* CurrentSpecs() const;
    bool IsOwned(size_t card) const;
    void ShowCard();
    void Buy(bool withCash);
    void ConfirmLoadOut();
};

#pragma once
// One model card of the hangar: its prices and its four one-step spec upgrades. The card's object name is the
// model's ownership key; its bars, buttons and price labels show which specs are bought.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Menu;
class ProfileStore;

class DroneSpecs : public engine::Behaviour {
  public:
    static constexpr int kSpecCount = 4;

    engine::Ref<engine::GameObject> Spec1Btn, Spec2Btn, Spec3Btn, Spec4Btn;
    engine::Ref<engine::GameObject> Sp1TxtMaxed, Sp2TxtMaxed, Sp3TxtMaxed, Sp4TxtMaxed;
    engine::Ref<engine::GameObject> CoinsMoney1, CoinsMoney2, CoinsMoney3, CoinsMoney4;
    engine::Ref<engine::Image> Spec1Bar, Spec2Bar, Spec3Bar, Spec4Bar;
    /// Price of each spec: element 0 coins, element 1 cash.
    std::vector<int> Worth1, Worth2, Worth3, Worth4;
    engine::Ref<engine::Text> Coins1, Money1, Coins2, Money2, Coins3, Money3, Coins4, Money4;
    /// The loadout number DoneLoadOut records.
    int LoadOut = 0;
    int ModelWorthCash = 0;
    int ModelWorthCoin = 0;
    engine::Ref<Menu> StoreMenu;
    bool FirstObject = false;
    /// The model's number within its category, as the upgrade keys carry it ("0" to "5").
    std::string ModelNumber;
    /// The category key: "DroneSelected", "MiniGunSelected" or "MessileSelected".
    std::string ModelPrefName;

    /// Shows each spec as bought or for sale from the profile.
    void Awake() override;
    void Spec1Function() { BuySpec(1); }
    void Spec2Function() { BuySpec(2); }
    void Spec3Function() { BuySpec(3); }
    void Spec4Function() { BuySpec(4); }
    /// Writes the card's LoadOut to "LoadOut".
    void DoneLoadOut();

    /// The card's model is owned.
    bool IsOwned() const;
    /// The profile key of spec `spec`'s upgrade flag, or empty when ModelNumber is not a model number.
    std::string UpgradeKey(int spec) const;

  private:
    struct Slot {
        engine::GameObject* button;
        engine::GameObject* maxed;
        engine::GameObject* priceGroup;
        engine::Image* bar;
        const std::vector<int>* worth;
        engine::Text* coinsLabel;
        engine::Text* moneyLabel;
    };
    void WireButtons();
    Slot SpecSlot(int spec) const;
    void ShowBought(const Slot& slot);
    void ShowForSale(const Slot& slot);
    void BuySpec(int spec);
    void WriteWeaponSetting(ProfileStore& profile, int spec, bool bought);
};

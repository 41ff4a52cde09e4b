#pragma once
// The store screen: ten packs of coins and cash, the advert removal, the rewarded video, and the parts of the
// menu it hides while it is open. A pack button hands its pack to the payment behaviour, which grants it.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "frontend/pack_payment.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StoreManager : public engine::Behaviour {
  public:
    /// One pack of the store.
    struct Item {
        /// Describes the pack: "100Coins+0Cash".
        engine::Ref<engine::Text> ItemText;
        int ItemCoinsValue = 0;
        int ItemCashValue = 0;
        /// The pack's second label (its price line); the scene's text stays.
        engine::Ref<engine::Text> ItemPriceText;
    };

    Item Item1, Item2, Item3, Item4, Item5, Item6, Item7, Item8, Item9, Item10;
    /// Parts of the menu hidden while the store is open.
    std::vector<engine::Ref<engine::GameObject>> ObjectsToToggle;
    /// The object whose PackPayment pays for the packs.
    engine::Ref<engine::GameObject> Payment;
    /// The watch-a-video button, shown only while the advert service has a rewarded video ready.
    engine::Ref<engine::GameObject> RewardButton;

    void OnEnable() override;
    void OnDisable() override;
    /// Gives each pack its amounts and its description.
    void Start() override;
    /// Keeps the video button to the moments a video can be shown, and the store's wallet labels on the
    /// wallets as soon as a pack or a video changes them.
    void Update() override;

    void Add_100_Coins() { Buy(Item1); }
    void Add_10000_Cash() { Buy(Item2); }
    void Add_250_Coins() { Buy(Item3); }
    void Add_250k_Cash() { Buy(Item4); }
    void Add_400_Coins() { Buy(Item5); }
    void Add_400_400k_Coins_and_Money() { Buy(Item6); }
    void Add_600_600k_Coins_and_Money() { Buy(Item7); }
    void Add_800_800k_Coins_and_Money() { Buy(Item8); }
    void Add_2000_2m_Coins_and_Money() { Buy(Item9); }
    void Add_5000_5m_Coins_and_Money() { Buy(Item10); }
    /// Asks for a rewarded video in "rewardedVideo"; the advert controller pays when it is watched to the
    /// end.
    void RewardBtn();
    /// Switches advertising breaks off for 150 coins and 10000 cash; a short wallet only clears the flag.
    void Remove_Ads();

  private:
    void ToggleObjects(bool shown);
    void ShowRewardButton();
    void ShowWalletChanges();
    void Buy(const Item& item);

    int shownCoins_ = -1;
    int shownCash_ = -1;
};

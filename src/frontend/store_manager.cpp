/*
 * Runs the store screen: it fills in the packs, hands a chosen pack to the payment component and
 * sells the advert removal out of the wallets. Start copies the amounts table into the items, and
 * a pack button reads those items, so Start has to come before a purchase. Update polls the advert
 * service and the profile, so a balance changed elsewhere reaches the labels without a
 * notification. Enabling the store hides the listed menu objects, and disabling it shows them
 * again.
 */
#include "frontend/store_manager.h"

#include <spdlog/spdlog.h>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "frontend/wallet.h"
#include "frontend/wallet_labels.h"
#include "services/advert_controller.h"

namespace keys = profile_keys;

namespace {

constexpr int kRemoveAdsCoins = 150;
constexpr int kRemoveAdsCash = 10000;

struct PackAmounts {
    int coins;
    int cash;
};
// Coins first, then cash, in the order of Item1 to Item10, because Start pairs them by position:
// the sixth entry gives Item6 400 coins and 400000 cash.
constexpr PackAmounts kPacks[] = {{100, 0},        {0, 10000},     {250, 0},      {0, 250000},
                                  {400, 0},        {400, 400000},  {600, 600000}, {800, 800000},
                                  {2000, 2000000}, {5000, 5000000}};

}  // namespace

void StoreManager::OnEnable() {
    ToggleObjects(false);
}
void StoreManager::OnDisable() {
    ToggleObjects(true);
}

void StoreManager::ToggleObjects(bool shown) {
    for (const engine::Ref<engine::GameObject>& object : ObjectsToToggle) {
        if (engine::GameObject* found = object.get()) found->SetActive(shown);
    }
}

void StoreManager::Start() {
    Item* items[] = {&Item1, &Item2, &Item3, &Item4, &Item5, &Item6, &Item7, &Item8, &Item9, &Item10};
    for (size_t i = 0; i < std::size(items); ++i) {
        Item& item = *items[i];
        item.ItemCoinsValue = kPacks[i].coins;
        item.ItemCashValue = kPacks[i].cash;
        if (engine::Text* text = item.ItemText.get()) {
            text->text =
                std::to_string(item.ItemCoinsValue) + "Coins+" + std::to_string(item.ItemCashValue) + "Cash";
        }
    }
}

void StoreManager::Update() {
    ShowRewardButton();
    ShowWalletChanges();
}

void StoreManager::ShowRewardButton() {
    engine::GameObject* button = RewardButton.get();
    if (!button) return;
    const AdvertController* adverts = AdvertController::instance.get();
    const VideoAdvertService* service = adverts ? adverts->service() : nullptr;
    // With no controller or no service, ready stays false and the button is hidden.
    const bool ready = service && service->IsReady(VideoAdvertService::kRewardedPlacement);
    if (button->activeSelf() != ready) button->SetActive(ready);
}

void StoreManager::ShowWalletChanges() {
    const ProfileStore profile(runtime().store());
    const int coins = profile.GetInt(keys::kCoins);
    const int cash = profile.GetInt(keys::kMoney);
    // Labels are looked up and rewritten only after a change. The remembered amounts begin at -1,
    // so even a wallet of 0 coins and 0 cash gets its labels written on the first pass.
    if (coins == shownCoins_ && cash == shownCash_) return;
    shownCoins_ = coins;
    shownCash_ = cash;
    for (SetCoinsText* label : gameObject().FindComponentsInChildren<SetCoinsText>())
        label->SetText();
    for (SetMoneyText* label : gameObject().FindComponentsInChildren<SetMoneyText>())
        label->SetText();
}

void StoreManager::RewardBtn() {
    if (AdvertController* adverts = AdvertController::instance.get())
        adverts->ShowRewardVideo(std::string(VideoAdvertService::kRewardedPlacement));
}

void StoreManager::Buy(const Item& item) {
    engine::GameObject* object = Payment.get();
    PackPayment* payment = object ? object->FindComponent<PackPayment>() : nullptr;
    if (!payment) {
        spdlog::error("{}: the store has no payment to sell its packs with", gameObject().path());
        return;
    }
    // No wallet is touched here; the payment component receives just the two amounts.
    payment->Purchase(StorePack{item.ItemCoinsValue, item.ItemCashValue});
}

void StoreManager::Remove_Ads() {
    ProfileStore profile(runtime().store());
    // Adverts already removed: selling the removal again would take money for nothing.
    if (profile.GetInt(keys::kRemoveAds) == 1) return;
    if (!wallet::Pay(profile, kRemoveAdsCoins, kRemoveAdsCash)) {
        profile.SetInt(keys::kRemoveAds, 0);
        return;
    }
    // Set only once Pay has reported success, so a refused payment never removes the adverts.
    profile.SetInt(keys::kRemoveAds, 1);
}

#include "missions/level33_manager.h"

#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

void Level33Manager::BuyMessileCoins() {
    Buy(profile_keys::kCoins, kCoinPrice);
}

void Level33Manager::BuyMessileMoney() {
    Buy(profile_keys::kMoney, kCashPrice);
}

// The missile weapon already in hand is not sold again: a second press would only take the price.
void Level33Manager::Buy(std::string_view balanceKey, int price) {
    engine::GameObject* button = MessileBtn.get();
    if (button && button->activeSelf()) return;
    ProfileStore profile(runtime().store());
    const int balance = profile.GetInt(balanceKey);
    if (balance < price) {
        if (Menu* store = StoreMenu.get()) store->gameObject().SetActive(true);
        return;
    }
    profile.SetInt(profile_keys::kMessileLock, 1);
    if (button) button->SetActive(true);
    profile.SetInt(balanceKey, balance - price);
}

/*
 * Sells energy for coins and moves the player on to mission selection. Both offers go through
 * Sell, which differs only in the test for already holding the goods and in the profile value it
 * grants.
 */
#include "frontend/energy_refill_manager.h"

#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "frontend/wallet.h"

namespace keys = profile_keys;

namespace {

void ShowMenu(const engine::Ref<Menu>& menu) {
    if (Menu* found = menu.get()) found->Show();
}

}  // namespace

template <class Grant>
void EnergyRefillManager::Sell(int coins, bool alreadyHeld, Grant grant) {
    ProfileStore profile(runtime().store());
    // A player who already holds the goods skips the payment but still goes on to mission
    // selection.
    if (!alreadyHeld) {
        if (!wallet::CanPay(profile, coins, 0)) {
            ShowMenu(StoreMenu);
            return;
        }
        // CanPay has already accepted this price on the same profile, so Pay's result is not
        // checked.
        grant(profile);
        wallet::Pay(profile, coins, 0);
    }
    ShowMenu(LevelSelectionMenu);
    gameObject().SetActive(false);
}

void EnergyRefillManager::OfferForAnEmptyMeter() {
    gameObject().SetActive(true);
    if (engine::GameObject* notice = EmptyNotice.get()) notice->SetActive(true);
}

void EnergyRefillManager::OnDisable() {
    // Clears the notice on every close, so an opening by another route does not show it.
    if (engine::GameObject* notice = EmptyNotice.get()) notice->SetActive(false);
}

void EnergyRefillManager::RefillEnergy(int coins) {
    const bool full = ProfileStore(runtime().store()).GetFloat(keys::kEnergy) >= 1.0f;
    Sell(coins, full, [](ProfileStore& profile) { profile.SetFloat(keys::kEnergy, 1.0f); });
}

void EnergyRefillManager::InfiniteEnergy(int coins) {
    const bool owned = ProfileStore(runtime().store()).GetInt(keys::kInfiniteEnergy) == 1;
    Sell(coins, owned, [](ProfileStore& profile) { profile.SetInt(keys::kInfiniteEnergy, 1); });
}

/*
 * Sells a one-time raise of the target count for cash, checking first for an earlier sale and then
 * for enough money.
 */
#include "frontend/increase_target_value.h"

#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "frontend/wallet.h"

namespace keys = profile_keys;

void IncreaseTargetValue::SpendMoney() {
    ProfileStore profile(runtime().store());
    // The offer is bought once; a second sale would take money for nothing.
    if (profile.GetInt(keys::kTargetsValue) >= kTargets) {
        gameObject().SetActive(false);
        return;
    }
    // A wallet of exactly 50000 is refused; one of 50001 pays and keeps 1.
    if (profile.GetInt(keys::kMoney) < kWalletNeeded) {
        if (Menu* store = Store_Menu.get()) store->Show();
        return;
    }
    profile.SetInt(keys::kTargetsValue, kTargets);
    wallet::Pay(profile, 0, kPrice);
    gameObject().SetActive(false);
}

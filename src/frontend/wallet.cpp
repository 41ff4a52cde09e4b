/*
 * Checks and changes two balances kept in the profile store. Pay and Grant each ask their own Can
 * function first and write only after both balances have passed, so a refusal leaves the two keys
 * as they were.
 */
#include "frontend/wallet.h"

#include <limits>

#include "core/profile_keys.h"
#include "core/profile_store.h"

namespace wallet {
namespace {

// Adds in long long because an int sum that overflows is undefined behaviour: 2147483647 plus 1
// gives 2147483648 here, which is over the limit and returns false.
bool Fits(int balance, int amount) {
    const long long sum = static_cast<long long>(balance) + amount;
    return sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max();
}

}  // namespace

bool CanPay(const ProfileStore& profile, int coins, int cash) {
    if (coins < 0 || cash < 0) return false;
    return profile.GetInt(profile_keys::kCoins) >= coins && profile.GetInt(profile_keys::kMoney) >= cash;
}

bool Pay(ProfileStore& profile, int coins, int cash) {
    if (!CanPay(profile, coins, cash)) return false;
    profile.SetInt(profile_keys::kCoins, profile.GetInt(profile_keys::kCoins) - coins);
    profile.SetInt(profile_keys::kMoney, profile.GetInt(profile_keys::kMoney) - cash);
    return true;
}

bool CanGrant(const ProfileStore& profile, int coins, int cash) {
    return Fits(profile.GetInt(profile_keys::kCoins), coins) &&
           Fits(profile.GetInt(profile_keys::kMoney), cash);
}

bool Grant(ProfileStore& profile, int coins, int cash) {
    if (!CanGrant(profile, coins, cash)) return false;
    profile.SetInt(profile_keys::kCoins, profile.GetInt(profile_keys::kCoins) + coins);
    profile.SetInt(profile_keys::kMoney, profile.GetInt(profile_keys::kMoney) + cash);
    return true;
}

}  // namespace wallet

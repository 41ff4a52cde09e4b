#pragma once
// The player's two wallets, coins and cash, as every purchase and grant of the front end touches them. A
// price is taken only when both wallets hold it, and a grant is refused whole when a wallet could not hold
// the sum, so no purchase makes a wallet negative or wraps it around.
class ProfileStore;

namespace wallet {

/// True when "Coins" holds at least `coins` and "Money" at least `cash`; a negative price is never payable.
bool CanPay(const ProfileStore& profile, int coins, int cash);
/// Takes the price from both wallets when CanPay; otherwise takes nothing and returns false.
bool Pay(ProfileStore& profile, int coins, int cash);
/// True when adding `coins` and `cash` keeps both wallets within the int range.
bool CanGrant(const ProfileStore& profile, int coins, int cash);
/// Adds to both wallets when CanGrant; otherwise adds nothing and returns false.
bool Grant(ProfileStore& profile, int coins, int cash);

}  // namespace wallet

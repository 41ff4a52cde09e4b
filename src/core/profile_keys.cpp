/*
 * Builds the numbered and per-model profile keys by plain concatenation. The resulting text is
 * what the profile is stored under, so changing a prefix or the order of the parts loses sight of
 * values already saved.
 */
#include "core/profile_keys.h"

#include <cassert>

namespace profile_keys {

namespace {

std::string Join(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

// A slot of two digits would make "Upgrade" + k + n ambiguous ("1" + "12" against "11" + "2").
[[maybe_unused]] bool IsUpgradeSlot(int slot) {
    // Called only inside asserts, which vanish when NDEBUG is defined; hence the attribute above.
    return slot >= kUpgradeDamage && slot <= kUpgradeReloadingTime;
}

}  // namespace

std::string TotalChallenges(int mission) {
    assert(mission >= 0 && "missions count from 0");
    return Join("TotalChallenges", mission);
}

std::string CompletedChallenges(int mission) {
    assert(mission >= 0 && "missions count from 0");
    return Join("CompletedChallenges", mission);
}

std::string Challenges(int slot) {
    assert(slot >= 0 && "challenge slots count from 0");
    return Join("Challenges", slot);
}

std::string ModelOwned(std::string_view modelName) {
    // Renaming a model changes this key, so ownership saved under the old name is no longer found.
    return std::string(modelName);
}

std::string ModelFillAmount(std::string_view modelName, int upgradeSlot) {
    assert(IsUpgradeSlot(upgradeSlot) && "upgrade slots are 1 to 4");
    std::string key(modelName);
    key += "FillAmount";
    key += std::to_string(upgradeSlot);
    return key;
}

// Slot 2 of machine gun 3 gives "MiniGunSelectedUpgrade23". The slot is one digit, so whatever
// follows it is the model number.
std::string Upgrade(std::string_view categoryKey, int upgradeSlot, int modelNumber) {
    assert(IsUpgradeSlot(upgradeSlot) && "upgrade slots are 1 to 4");
    assert(modelNumber >= 0 && "model numbers count from 0");
    std::string key(categoryKey);
    key += "Upgrade";
    key += std::to_string(upgradeSlot);
    key += std::to_string(modelNumber);
    return key;
}

}  // namespace profile_keys

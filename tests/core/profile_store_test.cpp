// The game's profile: its keys as texts, and the store's rules seen through ProfileStore.
#include "core/profile_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/profile_keys.h"
#include "engine/store/key_value_store.h"

namespace {

namespace keys = profile_keys;

// The built keys are the persisted format of existing profiles: their texts must never drift.
TEST(ProfileKeys, BuiltKeysAreTheLiteralFollowedByDecimalNumbersOrANamesText) {
    // An upgrade key ends in the upgrade's number followed directly by the last argument, with no
    // separator: damage is 1, so damage with 5 gives "Upgrade15", and reloading time with 3 gives
    // "Upgrade43". The spelling "Messile" is part of the stored key and has to stay as it is.
    const std::pair<std::string, std::string> cases[] = {
        {keys::TotalChallenges(3), "TotalChallenges3"},
        {keys::TotalChallenges(10), "TotalChallenges10"},
        {keys::CompletedChallenges(0), "CompletedChallenges0"},
        {keys::CompletedChallenges(24), "CompletedChallenges24"},
        {keys::Challenges(2), "Challenges2"},
        {keys::ModelOwned("Predator"), "Predator"},
        {keys::ModelFillAmount("Predator", keys::kUpgradeAccuracy), "PredatorFillAmount3"},
        {keys::Upgrade(keys::kMiniGunSelected, keys::kUpgradeDamage, 5), "MiniGunSelectedUpgrade15"},
        {keys::Upgrade(keys::kMessileSelected, keys::kUpgradeFireRateOrBlastArea, 0),
         "MessileSelectedUpgrade20"},
        {keys::Upgrade(keys::kMiniGunSelected, keys::kUpgradeReloadingTime, 3), "MiniGunSelectedUpgrade43"},
        {keys::Upgrade(keys::kDroneSelected, keys::kUpgradeAccuracy, 1), "DroneSelectedUpgrade31"},
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, expected);
}

// A shared text would make two settings overwrite each other in the store. Inserting into the set
// fails on a repeated text, and the same set then serves to check the numbered keys for 0 to 29,
// more than the 25 missions used below.
TEST(ProfileKeys, NoTwoFixedKeysShareATextAndNoneCollidesWithABuiltKey) {
    std::set<std::string_view> seen;
    for (std::string_view key : keys::kFixedKeys)
        EXPECT_TRUE(seen.insert(key).second) << key;
    for (int n = 0; n < 30; ++n) {
        for (const std::string& built :
             {keys::TotalChallenges(n), keys::CompletedChallenges(n), keys::Challenges(n)}) {
            EXPECT_FALSE(seen.contains(built)) << built;
        }
    }
}

class ProfileStoreTest : public ::testing::Test {
  protected:
    // Declared before the profile, which is bound to it: members are initialised in this order and
    // destroyed in reverse, so the store outlives its user.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    ProfileStore profile{*store};
};

TEST_F(ProfileStoreTest, AnEmptyProfileReadsEveryKeyAsZeroOrEmpty) {
    for (std::string_view key : keys::kFixedKeys) {
        EXPECT_EQ(profile.GetInt(key), 0) << key;
        EXPECT_EQ(profile.GetFloat(key), 0.0f) << key;
        EXPECT_EQ(profile.GetString(key), "") << key;
        // Checked after the three reads, so it also shows that reading a missing key does not
        // create it.
        EXPECT_FALSE(profile.HasKey(key)) << key;
    }
    EXPECT_EQ(profile.GetInt(keys::kMissionSelected), 0) << "the first mission is the selected one";
}

// AddInt has to stop at the limit: (max - 5) + 10 would pass it by 5 and gives max, and (min + 5)
// - 10 gives min. A sum that moves back from a limit is exact, so max - 1 is not held there.
TEST_F(ProfileStoreTest, AddedAmountsHoldAtTheEndsOfTheIntRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int stored;
        int amount;
        int expected;
    } cases[] = {{0, 10, 10},    {kMax - 5, 10, kMax},  {kMax, 1, kMax},  {kMax, kMax, kMax},
                 {100, -30, 70}, {kMin + 5, -10, kMin}, {kMin, -1, kMin}, {kMax, -1, kMax - 1}};
    for (const auto& c : cases) {
        profile.SetInt(keys::kMoney, c.stored);
        profile.AddInt(keys::kMoney, c.amount);
        EXPECT_EQ(profile.GetInt(keys::kMoney), c.expected) << c.stored << " + " << c.amount;
    }
    profile.AddInt(keys::kCoins, 5);
    EXPECT_EQ(profile.GetInt(keys::kCoins), 5) << "a missing key adds to 0";
}

// Presence depends on the key having been written, not on its value. A value read as another type
// is not converted: the int 250 reads as 0.0 and as an empty string.
TEST_F(ProfileStoreTest, AStoredZeroIsAKeyWhileAnotherTypeReadsAsMissing) {
    profile.SetFloat(keys::kSliderSensitivity, 0.0f);
    EXPECT_TRUE(profile.HasKey(keys::kSliderSensitivity));
    EXPECT_EQ(profile.GetFloat(keys::kSliderSensitivity), 0.0f);

    profile.SetInt(keys::kCoins, 250);
    EXPECT_EQ(profile.GetFloat(keys::kCoins), 0.0f);
    EXPECT_EQ(profile.GetString(keys::kCoins), "");
    profile.SetString(keys::kLevelName, "Radio tower");
    EXPECT_EQ(profile.GetInt(keys::kLevelName), 0);
    EXPECT_EQ(profile.GetString(keys::kLevelName), "Radio tower");
}

// The mission number is the end of the key, so mission 1 and missions 10 to 19 share a beginning.
// Setting mission 1 to 2 must leave those at 0, and the loop checks every mission for such a
// mix-up.
TEST_F(ProfileStoreTest, ChallengeCountsOfOneMissionLeaveEveryOtherMissionAlone) {
    for (int m = 0; m < 25; ++m)
        profile.SetInt(keys::TotalChallenges(m), 3);
    // The usual way to count one more: the missing key reads as 0, so the first completed
    // challenge stores 1.
    profile.SetInt(keys::CompletedChallenges(4), profile.GetInt(keys::CompletedChallenges(4)) + 1);
    profile.SetInt(keys::CompletedChallenges(1), 2);
    for (int m = 0; m < 25; ++m) {
        const int expected = m == 4 ? 1 : m == 1 ? 2 : 0;
        EXPECT_EQ(profile.GetInt(keys::CompletedChallenges(m)), expected) << "mission " << m;
        EXPECT_EQ(profile.GetInt(keys::TotalChallenges(m)), 3) << "mission " << m;
    }
}

TEST_F(ProfileStoreTest, DeleteAllErasesEveryKey) {
    profile.SetInt(keys::kCoins, 5);
    profile.SetFloat(keys::kEnergy, 1.0f);
    profile.SetString(keys::Challenges(0), std::string(keys::kCompletedChallengeText));
    profile.DeleteAll();
    EXPECT_FALSE(profile.HasKey(keys::kCoins));
    EXPECT_FALSE(profile.HasKey(keys::kEnergy));
    EXPECT_EQ(profile.GetString(keys::Challenges(0)), "");
    // The underlying store is asked directly, because an empty string from GetString would look
    // the same for a key that still exists with an empty value.
    EXPECT_TRUE(store->Entries().empty());
}

}  // namespace

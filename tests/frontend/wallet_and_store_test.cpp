// The wallets and what sells into and out of them: the balance and rank labels, the energy bar, the store's
// packs through the local payment, the advert removal, the energy offers and the in-mission target offer.
#include <limits>

#include "frontend/energy_refill_manager.h"
#include "frontend/increase_target_value.h"
#include "frontend/pack_payment.h"
#include "frontend/progression_fixture.h"
#include "frontend/store_manager.h"
#include "frontend/wallet_labels.h"

namespace frontend_test {
namespace {

using WalletAndStoreTest = ProgressionFixture;

TEST_F(WalletAndStoreTest, RankTitlesCoverEveryRankAndAnythingElseIsTheHighest) {
    // Ranks 0 to 6 each have a title. The value -1 stands for anything outside that range and gets
    // the title of rank 6.
    const std::pair<int, const char*> cases[] = {
        {0, "Pilot Officer"},  {1, "Flying Officer"}, {2, "Flight Lieutenant"}, {3, "Squadron Leader"},
        {4, "Wing Commander"}, {5, "Air Commodore"},  {6, "Air Chief Marshal"}, {-1, "Air Chief Marshal"},
    };
    for (const auto& [rank, title] : cases) {
        SCOPED_TRACE(rank);
        Restart();
        // The rank is stored before the label's first frame, since the title is expected after
        // that one frame.
        profile().SetInt("Rank", rank);
        engine::GameObject& object = Create("Rank");
        engine::Text& label = object.AddComponent<engine::Text>();
        object.AddComponent<SetRankText>();
        Frames(1);
        EXPECT_EQ(label.text, title);
    }
}

TEST_F(WalletAndStoreTest, LabelsShowTheWalletsAtOnceAndFollowAChangeWithinTwoSeconds) {
    SetWallets(12, 3400);
    engine::GameObject& coinsObject = Create("Coins");
    engine::Text& coins = coinsObject.AddComponent<engine::Text>();
    coinsObject.AddComponent<SetCoinsText>();
    engine::GameObject& cashObject = Create("Cash");
    engine::Text& cash = cashObject.AddComponent<engine::Text>();
    cashObject.AddComponent<SetMoneyText>();
    engine::GameObject& barObject = Create("Energy");
    engine::Image& bar = barObject.AddComponent<engine::Image>();
    barObject.AddComponent<SetEnergyBar>();
    Frames(1);
    EXPECT_EQ(coins.text, "12");
    EXPECT_EQ(cash.text, "3400");
    // A profile without "Energy" shows an empty bar.
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
    SetWallets(15, 3500);
    profile().SetFloat("Energy", 0.5f);
    // With the first frame, 61 frames have run when the old text is still expected, and 122 at the
    // next check, where both wallet labels must have refreshed.
    Frames(60);
    EXPECT_EQ(coins.text, "12") << "refreshed before its two seconds";
    Frames(61);
    EXPECT_EQ(coins.text, "15");
    EXPECT_EQ(cash.text, "3500");
    // The bar is checked 60 frames later than the labels, so this test does not require it to
    // refresh together with them.
    Frames(60);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
}

// Fixture for the store tests. BuildStore wires a StoreManager to a local checkout, ten
// description labels and one object that the open store hides. Pressing a pack opens the checkout,
// and the wallets change on Confirm.
class StoreTest : public ProgressionFixture {
  protected:
    void BuildStore() {
        // The store stays inactive until payment, items and toggled objects are assigned, because
        // activating it already hides Home and the descriptions are filled in from the items.
        engine::GameObject& storeObject = Create("Store", false);
        store = &storeObject.AddComponent<StoreManager>();
        hidden = &Create("Home");
        store->ObjectsToToggle = {hidden};
        engine::GameObject& checkoutObject = Create("Checkout", false);
        checkout = &checkoutObject.AddComponent<LocalPackPayment>();
        checkout->Message = &Label("Message");
        store->Payment = &checkoutObject;
        // A test may build the store again after Restart, so pointers to the labels of the
        // previous world are dropped first.
        descriptions.clear();
        // The order matters: descriptions[i] belongs to Item i+1, and the pack test compares it
        // with row i of its own table.
        StoreManager::Item* items[] = {&store->Item1, &store->Item2, &store->Item3, &store->Item4,
                                       &store->Item5, &store->Item6, &store->Item7, &store->Item8,
                                       &store->Item9, &store->Item10};
        for (StoreManager::Item* item : items) {
            descriptions.push_back(&Label("Pack"));
            item->ItemText = descriptions.back();
        }
        storeObject.SetActive(true);
        Frames(1);
    }
    StoreManager* store = nullptr;
    LocalPackPayment* checkout = nullptr;
    engine::GameObject* hidden = nullptr;
    std::vector<engine::Text*> descriptions;
};

TEST_F(StoreTest, EveryPackAddsItsAmountsOnceConfirmedAndDescribesItself) {
    using Pack = void (*)(StoreManager&);
    struct Case {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        Pack pack;
        int coins, cash;
        const char* text;
    };
    // Rows follow Item1 to Item10. Reordering them would compare a pack with another item's
    // description.
    const Case cases[] = {
        {[](StoreManager& s) { s.Add_100_Coins(); }, 100, 0, "100Coins+0Cash"},
        {[](StoreManager& s) { s.Add_10000_Cash(); }, 0, 10000, "0Coins+10000Cash"},
        {[](StoreManager& s) { s.Add_250_Coins(); }, 250, 0, "250Coins+0Cash"},
        {[](StoreManager& s) { s.Add_250k_Cash(); }, 0, 250000, "0Coins+250000Cash"},
        {[](StoreManager& s) { s.Add_400_Coins(); }, 400, 0, "400Coins+0Cash"},
        {[](StoreManager& s) { s.Add_400_400k_Coins_and_Money(); }, 400, 400000, "400Coins+400000Cash"},
        {[](StoreManager& s) { s.Add_600_600k_Coins_and_Money(); }, 600, 600000, "600Coins+600000Cash"},
        {[](StoreManager& s) { s.Add_800_800k_Coins_and_Money(); }, 800, 800000, "800Coins+800000Cash"},
        {[](StoreManager& s) { s.Add_2000_2m_Coins_and_Money(); }, 2000, 2000000, "2000Coins+2000000Cash"},
        {[](StoreManager& s) { s.Add_5000_5m_Coins_and_Money(); }, 5000, 5000000, "5000Coins+5000000Cash"},
    };
    BuildStore();
    EXPECT_FALSE(hidden->activeSelf());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        EXPECT_EQ(descriptions[i]->text, c.text);
        // Each round starts from small balances that are not zero, so a pack that overwrote a
        // wallet instead of adding to it would fail. For the 250-coin pack, two confirmed presses
        // give 7 + 2 * 250 = 507 coins and leave cash at 70.
        SetWallets(7, 70);
        c.pack(*store);
        EXPECT_TRUE(checkout->gameObject().activeSelf());
        EXPECT_EQ(Coins(), 7) << "granted before the confirmation";
        checkout->Confirm();
        EXPECT_FALSE(checkout->gameObject().activeSelf());
        // Pressing a pack twice adds it twice.
        c.pack(*store);
        checkout->Confirm();
        EXPECT_EQ(Coins(), 7 + 2 * c.coins);
        EXPECT_EQ(Cash(), 70 + 2 * c.cash);
    }
    // Closing the store brings back the object it had hidden on opening.
    store->gameObject().SetActive(false);
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(StoreTest, ACancelledPackAddsNothingAndAPackThatWouldOverflowAWalletIsRefusedWhole) {
    BuildStore();
    SetWallets(10, 10);
    store->Add_400_400k_Coins_and_Money();
    checkout->Cancel();
    // Confirming after a cancel must find nothing pending, so both wallets stay at 10.
    checkout->Confirm();
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Cash(), 10);
    // This balance is one too high for the pack: max - 4999999 + 5000000 is max + 1. The 5000
    // coins would fit, yet they are withheld too, because a pack is granted whole or not at all.
    const int nearlyFull = std::numeric_limits<int>::max() - 4999999;
    SetWallets(10, nearlyFull);
    store->Add_5000_5m_Coins_and_Money();
    checkout->Confirm();
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Cash(), nearlyFull);
    EXPECT_TRUE(checkout->gameObject().activeSelf()) << "the refusal is shown to the player";
    EXPECT_NE(checkout->Message->text.find("full"), std::string::npos);
}

TEST_F(StoreTest, RemovingAdvertsNeeds150CoinsAnd10000CashAndIsSoldOnce) {
    struct Case {
        int coins, cash;
        int removeAds, coinsAfter, cashAfter;
    };
    // The first row has exactly the price, and the next two fall one short in a single currency,
    // which shows that both are required and that a refusal takes neither.
    const Case cases[] = {{150, 10000, 1, 0, 0},
                          {149, 10000, 0, 149, 10000},
                          {150, 9999, 0, 150, 9999},
                          {500, 20000, 1, 350, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coins << " coins, " << c.cash << " cash");
        Restart();
        BuildStore();
        SetWallets(c.coins, c.cash);
        store->Remove_Ads();
        EXPECT_EQ(profile().GetInt("RemoveAds"), c.removeAds);
        // The key exists even after a refusal, where it holds 0.
        EXPECT_TRUE(profile().HasKey("RemoveAds"));
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Cash(), c.cashAfter);
        // The last row is the telling one: 350 coins and 10000 cash remain, enough to pay again,
        // so the sale already made has to be what stops a second charge.
        store->Remove_Ads();
        EXPECT_EQ(Coins(), c.coinsAfter) << "charged twice";
    }
}

// Fixture for the offers that lead on to other menus. BuildEnergyOffer makes the offer a menu of
// its own beside the store and the level selection, so tests can see which of the three is showing
// afterwards.
class OfferTest : public ProgressionFixture {
  protected:
    void BuildEnergyOffer() {
        storeMenu = &Panel("Store");
        levels = &Panel("LevelSelection");
        engine::GameObject& object = Create("EnergyOffer");
        object.AddComponent<Menu>();
        energy = &object.AddComponent<EnergyRefillManager>();
        energy->StoreMenu = storeMenu;
        energy->LevelSelectionMenu = levels;
    }
    Menu* storeMenu = nullptr;
    Menu* levels = nullptr;
    EnergyRefillManager* energy = nullptr;
};

TEST_F(OfferTest, EnergyOffersSellForCoinsThenGoOnToTheMissions) {
    struct Case {
        const char* name;
        bool infinite;
        int coins;
        float energyBefore;
        bool sold;
        int coinsAfter;
        bool storeShown;
    };
    // The prices are 20 coins for a refill and 400 for unlimited energy, each tried at the exact
    // price and one coin below. A full meter counts as not sold, yet the player still goes on to
    // the missions.
    const Case cases[] = {
        {"refill", false, 20, 0.2f, true, 0, false},
        {"refill, short", false, 19, 0.2f, false, 19, true},
        {"refill of a full meter is not charged", false, 50, 1.0f, false, 50, false},
        {"unlimited", true, 400, 0.0f, true, 0, false},
        {"unlimited, short", true, 399, 0.0f, false, 399, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        BuildEnergyOffer();
        SetWallets(c.coins, 0);
        profile().SetFloat("Energy", c.energyBefore);
        const int price = c.infinite ? 400 : 20;
        // The price is an argument supplied by the caller, so the amounts charged here come from
        // this test.
        c.infinite ? energy->InfiniteEnergy(price) : energy->RefillEnergy(price);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(storeMenu->gameObject().activeSelf(), c.storeShown);
        // Exactly one of the two menus opens. When it is the store, the offer itself stays active
        // as well.
        EXPECT_EQ(levels->gameObject().activeSelf(), !c.storeShown);
        EXPECT_EQ(energy->gameObject().activeSelf(), c.storeShown);
        if (c.infinite) {
            EXPECT_EQ(profile().GetInt("InfiniteEnergy"), c.sold ? 1 : 0);
        } else {
            // A refill sets the meter to exactly 1.0 whatever it held, for example from 0.2;
            // without a sale it keeps its old value.
            EXPECT_FLOAT_EQ(profile().GetFloat("Energy"), c.sold ? 1.0f : c.energyBefore);
        }
    }
}

TEST_F(OfferTest, TheTargetOfferSellsOnlyToAWalletHoldingMoreThanItsPrice) {
    struct Case {
        int cash;
        int targetsBefore;
        int targetsAfter, cashAfter;
        bool storeShown;
    };
    // The comparison is strict: a wallet of exactly 50000 is refused and sent to the store, while
    // 50001 buys and keeps 1. A sale sets the target value to 20 instead of adding to it, since 0
    // and 3 both end there.
    const Case cases[] = {
        {50000, 3, 3, 50000, true},
        {50001, 3, 20, 1, false},
        {90000, 0, 20, 40000, false},
        // Already bought: nothing more to sell.
        {90000, 20, 20, 90000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        Restart();
        SetWallets(0, c.cash);
        // A starting value of 0 leaves the key unwritten, which covers a profile that has never
        // had a target value.
        if (c.targetsBefore) profile().SetInt("TargetsValue", c.targetsBefore);
        Menu& shortOfCash = Panel("Store");
        engine::GameObject& object = Create("TargetOffer");
        object.AddComponent<Menu>();
        IncreaseTargetValue& offer = object.AddComponent<IncreaseTargetValue>();
        offer.Store_Menu = &shortOfCash;
        offer.SpendMoney();
        EXPECT_EQ(profile().GetInt("TargetsValue"), c.targetsAfter);
        EXPECT_EQ(Cash(), c.cashAfter);
        EXPECT_EQ(shortOfCash.gameObject().activeSelf(), c.storeShown);
        // The offer stays open behind the store when cash is short, and closes both after a sale
        // and when there is nothing left to sell.
        EXPECT_EQ(object.activeSelf(), c.storeShown);
    }
}

}  // namespace
}  // namespace frontend_test

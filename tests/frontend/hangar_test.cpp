// The hangar: looking along a category's cards, buying a model with cash or coins, the price labels, each
// card's four upgrades and the profile keys they leave for the missions, the summary and the loadout slots.
#include "frontend/drone_specs.h"
#include "frontend/drones_and_load_outs.h"
#include "frontend/model_selection.h"
#include "frontend/progression_fixture.h"

namespace frontend_test {
namespace {

// Cash comes before coins here, the reverse of the spec prices and of SetWallets, which take coins
// first. {"M135", 800, 60} is a card that costs either 800 cash or 60 coins.
struct CardPrice {
    const char* name;
    int cash;
    int coins;
};

// The pointers below stay null until BuildCategory fills them. Tests that loop over cases call
// Restart and then BuildCategory again, so each case works on its own objects. The tests that set
// up a single card or panel by hand never call BuildCategory and must not touch these members.
class HangarTest : public ProgressionFixture {
  protected:
    /// A mini-gun category with these cards, each with four specs priced {coins, cash}; Start runs.
    void BuildCategory(std::vector<CardPrice> cards, std::vector<int> specWorth = {20, 300}) {
        store = &Panel("Store");
        dialog = &Panel("BuyDialog");
        // Both pay buttons are children of the dialog, so they are active in the hierarchy only
        // while it is open. That is why a purchase test clicks the unlock button first.
        payCash = &ButtonObject("PayCash", &dialog->gameObject());
        payCoins = &ButtonObject("PayCoins", &dialog->gameObject());
        unlock = &ButtonObject("Unlock");
        done = &ButtonObject("Done");
        // The two variables are named for the price that is displayed, while the label names
        // follow the component's fields. The crossing is deliberate and has to match the
        // assignments below.
        cashShown = &Label("CoinsWorthShow");
        coinsShown = &Label("CashWorthShow");
        // The category is created inactive so that every field can be set before its components
        // start. It is switched on at the end of this function.
        engine::GameObject& categoryObject = Create("MiniGuns", false);
        selection = &categoryObject.AddComponent<ModelSelection>();
        // This key holds the index of the selected card. The specs get the same key below, because
        // they put it at the front of their upgrade keys.
        selection->ModelPrefName = "MiniGunSelected";
        selection->UnlockButton = unlock;
        selection->DoneButton = done;
        selection->SpendMoneyButton = payCash;
        selection->SpendCoinsButton = payCoins;
        selection->CoinsWorthShow = cashShown;
        selection->CashWorthShow = coinsShown;
        selection->ItemLockedMenu = dialog;
        selection->StoreMenu = store;
        selection->MoneyText = &Label("DialogCash");
        selection->CoinsText = &Label("DialogCoins");
        // A looping test builds a category several times on one fixture. Without the clear,
        // specs[1] would still point at a card from the first case.
        specs.clear();
        for (size_t i = 0; i < cards.size(); ++i) {
            // Cards start inactive as well. ModelSelection decides which one to show, so a card
            // that is active after the build was activated by the code under test.
            engine::GameObject& card = Create(cards[i].name, false);
            DroneSpecs& spec = card.AddComponent<DroneSpecs>();
            // The index becomes the last part of the upgrade key, after the spec number: spec 1 of
            // card 1 is stored as MiniGunSelectedUpgrade11, and spec 3 of the same card as
            // MiniGunSelectedUpgrade31.
            spec.ModelNumber = std::to_string(i);
            spec.ModelPrefName = "MiniGunSelected";
            spec.ModelWorthCash = cards[i].cash;
            spec.ModelWorthCoin = cards[i].coins;
            spec.StoreMenu = store;
            // Element 0 is the coins and element 1 the cash, and a spec costs both together,
            // unlike a model. All four specs share the price, but only spec 1 gets a button, bar
            // and labels here.
            spec.Worth1 = spec.Worth2 = spec.Worth3 = spec.Worth4 = specWorth;
            spec.Spec1Btn = &ButtonObject(std::string(cards[i].name) + "Spec1", &card);
            spec.Sp1TxtMaxed = &Create(std::string(cards[i].name) + "Maxed1", false, &card);
            spec.Spec1Bar =
                &Create(std::string(cards[i].name) + "Bar1", true, &card).AddComponent<engine::Image>();
            // A partly filled bar lets the tests tell an untouched spec, still at 0.3, from a
            // bought one at 1.0.
            spec.Spec1Bar->fillAmount = 0.3f;
            spec.Coins1 = &Label(std::string(cards[i].name) + "Coins1", &card);
            spec.Money1 = &Label(std::string(cards[i].name) + "Money1", &card);
            specs.push_back(&spec);
            // Model, LockImg and specs are parallel lists: the same index means the same card, and
            // it is also the value of CurrentValue. The lock objects start active, so a hidden
            // lock was switched off by the selection.
            selection->Model.push_back(&card);
            selection->LockImg.push_back(&Create(std::string(cards[i].name) + "Lock"));
        }
        // Activation comes last, when the lists are complete. Ownership and the stored selection
        // must already be in the profile by now, which is why tests call Own before BuildCategory.
        categoryObject.SetActive(true);
        Frames(1);
    }
    // This asks for the whole parent chain, so an active object under a closed panel counts as
    // hidden. CardsShown reads only each card's own flag.
    bool Shown(const engine::GameObject& object) const { return object.activeInHierarchy(); }
    std::vector<bool> CardsShown() const {
        std::vector<bool> shown;
        for (const auto& card : selection->Model)
            shown.push_back(card->activeSelf());
        return shown;
    }
    // Ownership is a 1 stored under the card's own name, separate from the category key that holds
    // the selected index.
    void Own(const char* name) { profile().SetInt(name, 1); }

    Menu* store = nullptr;
    Menu* dialog = nullptr;
    engine::GameObject* payCash = nullptr;
    engine::GameObject* payCoins = nullptr;
    engine::GameObject* unlock = nullptr;
    engine::GameObject* done = nullptr;
    engine::Text* cashShown = nullptr;
    engine::Text* coinsShown = nullptr;
    ModelSelection* selection = nullptr;
    std::vector<DroneSpecs*> specs;
};

// Each case pages to the second card, opens the dialog with the unlock button and presses one pay
// button. Only the wallet that belongs to that button is compared and charged: 1000 cash against a
// price of 800 leaves 200, and the coins stay as they were.
TEST_F(HangarTest, PayingForAModelTakesThePriceOnlyWhenTheWalletHoldsIt) {
    struct Case {
        const char* name;
        int coins, cash;  // wallets before
        // Prices are listed cash first, wallets coins first. The first row therefore has 0 coins
        // and 1000 cash against a price of 800 cash or 60 coins.
        int priceCash, priceCoins;
        bool withCash;
        bool owned;  // after
        int coinsAfter, cashAfter;
        bool storeShown;
    };
    // The rows sit on both sides of the limit: 800 cash buys at 800, 799 does not. The row with 59
    // coins also holds 5000 cash, which shows that a short coin wallet does not fall back on the
    // other one.
    const Case cases[] = {
        {"cash, more than enough", 0, 1000, 800, 60, true, true, 0, 200, false},
        {"cash, the exact price leaves 0", 5, 800, 800, 60, true, true, 5, 0, false},
        {"cash, one short opens the store", 100, 799, 800, 60, true, false, 100, 799, true},
        {"coins, the exact price leaves 0", 60, 0, 800, 60, false, true, 0, 0, false},
        {"coins, short opens the store", 59, 5000, 800, 60, false, false, 59, 5000, true},
        {"a free model with empty wallets", 0, 0, 0, 0, true, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows buy M135 before the third expects it to be unowned, so every case has to begin
        // from a fresh profile.
        Restart();
        SetWallets(c.coins, c.cash);
        BuildCategory({{"M60", 0, 0}, {"M135", c.priceCash, c.priceCoins}});
        selection->NextModel();
        ASSERT_TRUE(Click(*unlock));
        EXPECT_TRUE(dialog->gameObject().activeSelf());
        // The dialog shows both prices, whichever button is pressed afterwards.
        EXPECT_EQ(selection->MoneyText->text, std::to_string(c.priceCash));
        EXPECT_EQ(selection->CoinsText->text, std::to_string(c.priceCoins));
        ASSERT_TRUE(Click(c.withCash ? *payCash : *payCoins));
        EXPECT_EQ(profile().GetInt("M135"), c.owned ? 1 : 0);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Cash(), c.cashAfter);
        EXPECT_EQ(store->gameObject().activeSelf(), c.storeShown);
        // The dialog closes after a refusal too. The store then takes its place.
        EXPECT_FALSE(dialog->gameObject().activeSelf());
        // Buying also selects the model. The 1 here is the index of M135 in the category, not an
        // ownership flag as in the check of its own key above.
        EXPECT_EQ(profile().GetInt("MiniGunSelected"), c.owned ? 1 : 0);
        EXPECT_EQ(Shown(*done), c.owned);
        EXPECT_EQ(Shown(*unlock), !c.owned);
        EXPECT_EQ(selection->LockImg[1]->activeSelf(), !c.owned);
    }
}

// The wallets could pay either price, 5000 against 800 and 500 against 60, so unchanged balances
// can only come from the ownership check. The spend methods are called directly because an owned
// card hides the unlock button that leads to the dialog.
TEST_F(HangarTest, AnOwnedModelIsNeverPaidForAgain) {
    SetWallets(500, 5000);
    Own("M135");
    BuildCategory({{"M60", 0, 0}, {"M135", 800, 60}});
    selection->NextModel();
    selection->SpendMoney();
    selection->SpendCoins();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Cash(), 5000);
}

// The middle card is the only one not owned, so paging passes from an owned card over a locked one
// to another owned one.
TEST_F(HangarTest, PagingStopsAtBothEndsAndLookingAtAnOwnedCardSelectsIt) {
    Own("M60");
    Own("GAU8");
    BuildCategory({{"M60", 0, 0}, {"M135", 800, 60}, {"GAU8", 9000, 700}});
    EXPECT_EQ(CardsShown(), (std::vector<bool>{true, false, false}));
    // At index 0 a step back stays at 0 and does not wrap round to the last card.
    selection->PrevModel();
    EXPECT_EQ(selection->CurrentValue, 0);
    selection->NextModel();
    // A locked card shows its lock and the unlock button and keeps the stored selection.
    EXPECT_EQ(CardsShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(profile().GetInt("MiniGunSelected"), 0);
    EXPECT_TRUE(Shown(*unlock));
    EXPECT_FALSE(Shown(*done));
    // The first call moves from 1 to 2 and the second has nowhere to go, so the index stays at 2.
    selection->NextModel();
    selection->NextModel();
    EXPECT_EQ(selection->CurrentValue, 2);
    EXPECT_EQ(CardsShown(), (std::vector<bool>{false, false, true}));
    // Reaching the owned card was enough to store its index; the Done button was not pressed.
    EXPECT_EQ(profile().GetInt("MiniGunSelected"), 2);
    EXPECT_TRUE(Shown(*done));
    EXPECT_FALSE(Shown(*unlock));
}

TEST_F(HangarTest, TheDoneButtonConfirmsTheLoadoutOfTheCardLookedAt) {
    Own("M60");
    Own("M135");
    BuildCategory({{"M60", 0, 0}, {"M135", 800, 60}, {"GAU8", 9000, 700}});
    // Each card gets a value that can be traced back to it: 10, 11 and 12. Pressing Done on card 1
    // must therefore store 11, and going back to card 0 must store 10.
    for (size_t card = 0; card < specs.size(); ++card)
        specs[card]->LoadOut = 10 + static_cast<int>(card);
    selection->NextModel();
    ASSERT_TRUE(Click(*done));
    EXPECT_EQ(profile().GetInt("LoadOut"), 11);
    selection->PrevModel();
    ASSERT_TRUE(Click(*done));
    EXPECT_EQ(profile().GetInt("LoadOut"), 10);
}

// Index 1 is stored before the build, so the category has to open there and not on the first card.
// The M60 costs nothing but keeps its lock, because a price of 0 does not count as ownership.
TEST_F(HangarTest, TheHangarOpensOnTheStoredModelWithTheLocksOfWhatIsNotOwned) {
    Own("M135");
    profile().SetInt("MiniGunSelected", 1);
    BuildCategory({{"M60", 0, 0}, {"M135", 800, 60}, {"GAU8", 9000, 700}});
    EXPECT_EQ(selection->CurrentValue, 1);
    EXPECT_EQ(CardsShown(), (std::vector<bool>{false, true, false}));
    std::vector<bool> locks;
    for (const auto& lock : selection->LockImg)
        locks.push_back(lock->activeSelf());
    EXPECT_EQ(locks, (std::vector<bool>{true, false, true}));
}

TEST_F(HangarTest, OwnedCardsShowEquippedWhetherSelectedOrNotAndLockedOnesTheirPrices) {
    Own("M60");
    Own("M135");
    BuildCategory({{"M60", 0, 0}, {"M135", 800, 60}, {"GAU8", 9000, 700}});
    selection->NextModel();
    // Looking at the owned M135 has just stored index 1. Writing 0 back makes the card on view
    // differ from the selected one, and the frame after it lets the labels refresh.
    profile().SetInt("MiniGunSelected", 0);
    Frames(1);
    EXPECT_EQ(cashShown->text, "EQUIPPED");
    EXPECT_EQ(coinsShown->text, "EQUIPPED");
    selection->NextModel();
    Frames(1);
    // The label named for coins carries the cash price, the other the coins.
    EXPECT_EQ(cashShown->text, "9000");
    EXPECT_EQ(coinsShown->text, "700");
}

// A spec takes coins and cash in one purchase: {20, 300} from 50 coins and 1000 cash leaves 30 and
// 700. If either wallet is short, neither is charged.
TEST_F(HangarTest, BuyingASpecWritesTheKeysTheMissionsReadAndChargesOnce) {
    struct Case {
        const char* name;
        bool owned;
        std::vector<int> worth;
        int coins, cash;
        bool bought;
        int coinsAfter, cashAfter;
    };
    const Case cases[] = {
        {"enough in both wallets", true, {20, 300}, 50, 1000, true, 30, 700},
        {"the exact price leaves 0", true, {20, 300}, 20, 300, true, 0, 0},
        {"a free spec with empty wallets", true, {0, 0}, 0, 0, true, 0, 0},
        {"short of coins opens the store", true, {20, 300}, 19, 1000, false, 19, 1000},
        {"short of cash opens the store", true, {20, 300}, 50, 299, false, 50, 299},
        {"a model not owned buys nothing", false, {20, 300}, 50, 1000, false, 50, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetWallets(c.coins, c.cash);
        // Ownership is written before the build. The row without it shows that full wallets are
        // not enough: nothing is bought and the store stays closed.
        if (c.owned) Own("M135");
        BuildCategory({{"M60", 0, 0}, {"M135", 800, 60}}, c.worth);
        selection->NextModel();
        DroneSpecs& spec = *specs[1];
        EXPECT_EQ(spec.Coins1->text, std::to_string(c.worth[0]));
        EXPECT_EQ(spec.Money1->text, std::to_string(c.worth[1]));
        ASSERT_TRUE(Click(*spec.Spec1Btn));
        // The flag's key combines the category key, the spec number and the card index, while the
        // fill amount is kept under the card's name. Both read as 0 when nothing was bought.
        EXPECT_EQ(profile().GetInt("MiniGunSelectedUpgrade11"), c.bought ? 1 : 0);
        EXPECT_FLOAT_EQ(profile().GetFloat("M135FillAmount1"), c.bought ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(spec.Spec1Bar->fillAmount, c.bought ? 1.0f : 0.3f);
        EXPECT_EQ(spec.Spec1Btn->activeSelf(), !c.bought);
        EXPECT_EQ(spec.Sp1TxtMaxed->activeSelf(), c.bought);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Cash(), c.cashAfter);
        EXPECT_EQ(store->gameObject().activeSelf(), c.owned && !c.bought);
        // A second press of a bought spec charges nothing.
        spec.Spec1Function();
        // The method was called directly because the button is hidden after a purchase. In the
        // refused rows the second attempt meets the same obstacle, so the balances must not move
        // there either.
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Cash(), c.cashAfter);
    }
}

// The card is built by hand from a profile that holds only the fill amounts. Activating it must
// rebuild the upgrade flags from them, and no frame is run before the checks.
TEST_F(HangarTest, ACardShowsItsBoughtSpecsAndFlagsThemAgainWhenItIsCreated) {
    profile().SetFloat("M135FillAmount3", 1.0f);
    profile().SetFloat("M135FillAmount4", 1.0f);
    profile().SetInt("MissionSelected", 7);
    engine::GameObject& card = Create("M135", false);
    DroneSpecs& spec = card.AddComponent<DroneSpecs>();
    spec.ModelNumber = "1";
    spec.ModelPrefName = "MiniGunSelected";
    // Only spec 3 gets widgets. Spec 4 is bought too but has no bar, label or button, so its flag
    // must be written without them.
    spec.Spec3Bar = &Create("Bar3", true, &card).AddComponent<engine::Image>();
    spec.Spec3Bar->fillAmount = 0.2f;
    spec.Sp3TxtMaxed = &Create("Maxed3", false, &card);
    spec.Spec3Btn = &ButtonObject("Button3", &card);
    card.SetActive(true);
    EXPECT_EQ(profile().GetInt("MiniGunSelectedUpgrade31"), 1);
    EXPECT_EQ(profile().GetInt("MiniGunSelectedUpgrade41"), 1);
    // A spec that was not bought leaves no key at all, not a stored 0.
    EXPECT_FALSE(profile().HasKey("MiniGunSelectedUpgrade11"));
    EXPECT_FLOAT_EQ(spec.Spec3Bar->fillAmount, 1.0f);
    EXPECT_TRUE(spec.Sp3TxtMaxed->activeSelf());
    EXPECT_FALSE(spec.Spec3Btn->activeSelf());
    // The fire-rate spec is not bought and the mission is past the fifth; the reloading spec is bought.
    EXPECT_FLOAT_EQ(profile().GetFloat("FireRate"), 1.0f);
    EXPECT_FLOAT_EQ(profile().GetFloat("AmmoMult"), 10.0f);
}

// The number of slots grows with the drone index: two for drone 0, three from 1 to 4 and four from
// 5 upwards. The rows for 4 and 5 hold the last boundary in place.
TEST_F(HangarTest, TheLoadoutPanelShowsTheSlotsOfTheSelectedDrone) {
    struct Case {
        int drone;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {0, {true, true, false, false}},
        {1, {true, true, true, false}},
        {3, {true, true, true, false}},
        {4, {true, true, true, false}},
        {5, {true, true, true, true}},
        {7, {true, true, true, true}},
        // A negative selection leaves the slots as the scene has them.
        {-1, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drone);
        Restart();
        profile().SetInt("DroneSelected", c.drone);
        engine::GameObject& panel = Create("Loadout", false);
        SetLoadOuts& loadouts = panel.AddComponent<SetLoadOuts>();
        // The slots start as on, off, on, off, a pattern that no drone in the table produces. Each
        // valid drone must therefore change at least one slot, and an untouched panel is easy to
        // recognise.
        engine::GameObject* slots[] = {&Create("Slot1"), &Create("Slot2", false), &Create("Slot3"),
                                       &Create("Slot4", false)};
        loadouts.Loadout1 = slots[0];
        loadouts.Loadout2 = slots[1];
        loadouts.Loadout3 = slots[2];
        loadouts.Loadout4 = slots[3];
        panel.SetActive(true);
        Frames(1);
        std::vector<bool> shown;
        for (engine::GameObject* slot : slots)
            shown.push_back(slot->activeSelf());
        EXPECT_EQ(shown, c.shown);
    }
}

// Drone 1 and missile 0 lie inside their lists, but gun 9 does not, as there are only two names.
// The valid selections must still be shown when one of them is skipped.
TEST_F(HangarTest, TheSummaryShowsTheSelectionAndSkipsASelectionOutsideItsLists) {
    profile().SetInt("DroneSelected", 1);
    profile().SetInt("MiniGunSelected", 9);
    profile().SetInt("MessileSelected", 0);
    engine::GameObject& panel = Create("Summary", false);
    DronesAndLoadOuts& summary = panel.AddComponent<DronesAndLoadOuts>();
    engine::GameObject& raven = Create("Raven");
    engine::GameObject& heavy = Create("Heavy", false);
    // The objects and names are matched by index. Raven starts active and Heavy inactive, so
    // showing drone 1 has to change both.
    summary.Drone = {&raven, &heavy};
    summary.DroneNames = {"Raven Drone", "Heavy Drone"};
    summary.MiniGunNames = {"M60", "M135"};
    summary.MissileNames = {"Launcher Standard"};
    summary.DroneNameText = &Label("DroneName");
    summary.MiniGunText = &Label("GunName");
    summary.MiniGunText->text = "unchanged";
    summary.MissileText = &Label("MissileName");
    panel.SetActive(true);
    EXPECT_FALSE(raven.activeSelf());
    EXPECT_TRUE(heavy.activeSelf());
    EXPECT_EQ(summary.DroneNameText->text, "Heavy Drone");
    EXPECT_EQ(summary.MiniGunText->text, "unchanged");
    EXPECT_EQ(summary.MissileText->text, "Launcher Standard");
}

}  // namespace
}  // namespace frontend_test

/*
 * Shows four upgrade specs as bought or for sale from saved fill amounts, and sells a spec when
 * its button is pressed. Awake wires the buttons first, then reads each spec's fill amount, where
 * 1 means bought and 0 means for sale. A press goes to BuySpec, which checks ownership, the fill
 * amount and the wallet before it writes to the profile. Both paths decide by the fill amount; the
 * upgrade flag is written beside it as a second record.
 */
#include "frontend/drone_specs.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/wallet.h"

namespace keys = profile_keys;

namespace {

constexpr int kFireRateSpec = 2;
constexpr int kReloadingSpec = 4;
// A fire-rate spec before mission 5 is shown at the fast setting even when it is not bought.
constexpr int kLastEarlyMission = 4;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(engine::Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

// A price needs both its coin and its cash part; a shorter list is never for sale.
bool ReadPrice(const std::vector<int>* worth, int& coins, int& cash) {
    if (!worth || worth->size() < 2) return false;
    coins = (*worth)[0];
    cash = (*worth)[1];
    return true;
}

}  // namespace

void DroneSpecs::WireButtons() {
    using Press = void (DroneSpecs::*)();
    const std::pair<engine::GameObject*, Press> wiring[] = {{Spec1Btn.get(), &DroneSpecs::Spec1Function},
                                                            {Spec2Btn.get(), &DroneSpecs::Spec2Function},
                                                            {Spec3Btn.get(), &DroneSpecs::Spec3Function},
                                                            {Spec4Btn.get(), &DroneSpecs::Spec4Function}};
    // A slot without a button object, or an object without a Button, is skipped, so a card may
    // leave specs unwired.
    for (const auto& [object, press] : wiring) {
        if (auto* button = object ? object->FindComponent<engine::Button>() : nullptr)
            button->clicked.Add(this, press);
    }
}

DroneSpecs::Slot DroneSpecs::SpecSlot(int spec) const {
    switch (spec) {
        case 1:
            return {Spec1Btn.get(), Sp1TxtMaxed.get(), CoinsMoney1.get(), Spec1Bar.get(),
                    &Worth1,        Coins1.get(),      Money1.get()};
        case 2:
            return {Spec2Btn.get(), Sp2TxtMaxed.get(), CoinsMoney2.get(), Spec2Bar.get(),
                    &Worth2,        Coins2.get(),      Money2.get()};
        case 3:
            return {Spec3Btn.get(), Sp3TxtMaxed.get(), CoinsMoney3.get(), Spec3Bar.get(),
                    &Worth3,        Coins3.get(),      Money3.get()};
        // Covers spec 4 and also any number outside 1 to 4; the callers here pass only 1 to
        // kSpecCount.
        default:
            return {Spec4Btn.get(), Sp4TxtMaxed.get(), CoinsMoney4.get(), Spec4Bar.get(),
                    &Worth4,        Coins4.get(),      Money4.get()};
    }
}

std::string DroneSpecs::UpgradeKey(int spec) const {
    int number = -1;
    const char* end = ModelNumber.data() + ModelNumber.size();
    const auto [stop, error] = std::from_chars(ModelNumber.data(), end, number);
    // The whole string must be a number of 0 or more: "3" gives 3, while "3a" stops early, "-1" is
    // negative and an empty string fails to parse. Callers must check for the empty key before
    // writing.
    if (error != std::errc() || stop != end || number < 0) return {};
    return keys::Upgrade(ModelPrefName, spec, number);
}

bool DroneSpecs::IsOwned() const {
    // Ownership and fill amounts are keyed by the object's name, so renaming the object detaches
    // the card from its saved state.
    return ProfileStore(runtime().store()).GetInt(keys::ModelOwned(gameObject().name())) == 1;
}

void DroneSpecs::Awake() {
    WireButtons();
    // The number check does not depend on the spec, so asking for spec 1 covers all four. The card
    // goes on working after the error, but no upgrade flags are written.
    if (UpgradeKey(1).empty())
        spdlog::error("{}: DroneSpecs.ModelNumber '{}' is not a model number", gameObject().path(),
                      ModelNumber);
    ProfileStore profile(runtime().store());
    for (int spec = 1; spec <= kSpecCount; ++spec) {
        const Slot slot = SpecSlot(spec);
        const float fill = profile.GetFloat(keys::ModelFillAmount(gameObject().name(), spec));
        // Exact comparison works because BuySpec stores exactly 1.0f. A value between 0 and 1
        // matches neither branch and leaves the slot as it was.
        if (fill == 1.0f) {
            // Writes the flag again on each load, so it follows the fill amount even if it was
            // absent.
            if (const std::string key = UpgradeKey(spec); !key.empty()) profile.SetInt(key, 1);
            ShowBought(slot);
            WriteWeaponSetting(profile, spec, true);
        } else if (fill == 0.0f) {
            int coins = 0;
            int cash = 0;
            if (ReadPrice(slot.worth, coins, cash)) {
                SetLabel(slot.coinsLabel, coins);
                SetLabel(slot.moneyLabel, cash);
            }
            ShowForSale(slot);
            WriteWeaponSetting(profile, spec, false);
        }
    }
}

void DroneSpecs::ShowBought(const Slot& slot) {
    SetShown(slot.maxed, true);
    SetShown(slot.button, false);
    SetShown(slot.priceGroup, false);
    if (slot.bar) slot.bar->fillAmount = 1.0f;
}

void DroneSpecs::ShowForSale(const Slot& slot) {
    SetShown(slot.button, true);
    SetShown(slot.priceGroup, true);
    SetShown(slot.maxed, false);
}

// "FireRate" and "AmmoMult" follow the card shown last; nothing in a mission reads them back.
void DroneSpecs::WriteWeaponSetting(ProfileStore& profile, int spec, bool bought) {
    if (spec == kFireRateSpec) {
        // For an unbought spec, selected mission 4 gives 0.5 and mission 5 gives 1.0; once bought,
        // both give 0.5.
        const bool early = profile.GetInt(keys::kMissionSelected) <= kLastEarlyMission;
        profile.SetFloat(keys::kFireRate, bought || early ? 0.5f : 1.0f);
    } else if (spec == kReloadingSpec) {
        profile.SetFloat(keys::kAmmoMult, bought ? 10.0f : 1.0f);
    }
}

void DroneSpecs::BuySpec(int spec) {
    // A press on a model that is not owned ends here, without opening the store.
    if (!IsOwned()) return;
    ProfileStore profile(runtime().store());
    const std::string logText = "Spec" + std::to_string(spec);
    // A spec is one purchase: once its bar is full, a second press must not charge again.
    if (profile.GetFloat(keys::ModelFillAmount(gameObject().name(), spec)) == 1.0f) return;
    const Slot slot = SpecSlot(spec);
    int coins = 0;
    int cash = 0;
    // The order matters: ReadPrice must fill coins and cash before Pay uses them. A short price
    // list or a refused payment opens the store and leaves the spec unbought.
    if (!ReadPrice(slot.worth, coins, cash) || !wallet::Pay(profile, coins, cash)) {
        if (Menu* store = StoreMenu.get()) store->Show();
        spdlog::info("{}", logText);
        return;
    }
    WriteWeaponSetting(profile, spec, true);
    if (const std::string key = UpgradeKey(spec); !key.empty()) profile.SetInt(key, 1);
    // This value makes the next press return early and makes Awake show the spec as bought.
    profile.SetFloat(keys::ModelFillAmount(gameObject().name(), spec), 1.0f);
    ShowBought(slot);
    spdlog::info("{}", logText);
}

void DroneSpecs::DoneLoadOut() {
    ProfileStore(runtime().store()).SetInt(keys::kLoadOut, LoadOut);
}

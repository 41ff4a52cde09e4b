/*
 * Keeps one index, CurrentValue, that decides which card is visible, which buttons are offered and
 * what a purchase buys. Start takes it from the profile, the paging methods move it, and ShowCard
 * brings the screen in line and stores the index when the card is owned. Buying goes from the
 * unlock button to the dialog, then through Buy, which pays, records ownership and selects the
 * model. Ownership is read from the profile each time it is needed, so no copy of it can go stale.
 */
#include "frontend/model_selection.h"

#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/drone_specs.h"
#include "frontend/wallet.h"

namespace keys = profile_keys;

namespace {

constexpr const char* kEquipped = "EQUIPPED";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* found = object.get()) found->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* found = label.get()) found->text = text;
}

void Wire(const engine::Ref<engine::GameObject>& object, ModelSelection* owner,
          void (ModelSelection::*press)()) {
    engine::GameObject* found = object.get();
    // An object that is missing or has no button is skipped, so a category may leave some of these
    // unset.
    if (auto* button = found ? found->FindComponent<engine::Button>() : nullptr)
        button->clicked.Add(owner, press);
}

}  // namespace

void ModelSelection::Start() {
    ProfileStore profile(runtime().store());
    CurrentValue = profile.GetInt(ModelPrefName);
    Wire(UnlockButton, this, &ModelSelection::ItemsLockedMenuOpen);
    Wire(SpendMoneyButton, this, &ModelSelection::SpendMoney);
    Wire(SpendCoinsButton, this, &ModelSelection::SpendCoins);
    // One done button serves every card of the category, so it confirms whichever card is looked at.
    Wire(DoneButton, this, &ModelSelection::ConfirmLoadOut);
    // IsOwned is false for an index past the end of Model, so a surplus overlay stays shown.
    for (size_t card = 0; card < LockImg.size(); ++card)
        SetShown(LockImg[card], !IsOwned(card));
    // The hangar opens on the stored model, the page its paged list opens on too.
    if (CurrentValue < 0 || CurrentValue >= static_cast<int>(Model.size())) CurrentValue = 0;
    ShowCard();
}

void ModelSelection::Update() {
    const DroneSpecs* specs = CurrentSpecs();
    if (!specs) return;
    // Checked every frame, so the labels change from prices to the equipped text right after a
    // purchase without Buy touching them.
    if (IsOwned(static_cast<size_t>(CurrentValue))) {
        SetLabel(CoinsWorthShow, kEquipped);
        SetLabel(CashWorthShow, kEquipped);
    } else {
        SetLabel(CoinsWorthShow, std::to_string(specs->ModelWorthCash));
        SetLabel(CashWorthShow, std::to_string(specs->ModelWorthCoin));
    }
}

void ModelSelection::NextModel() {
    // Paging stops at the ends. The size is cast before subtracting, because an empty list would
    // otherwise wrap to a huge unsigned number; as int it gives -1 and the index stays put.
    if (CurrentValue < static_cast<int>(Model.size()) - 1) ++CurrentValue;
    ShowCard();
}

void ModelSelection::PrevModel() {
    if (CurrentValue > 0) --CurrentValue;
    ShowCard();
}

void ModelSelection::ShowCard() {
    for (size_t card = 0; card < Model.size(); ++card) {
        const bool current = static_cast<int>(card) == CurrentValue;
        SetShown(Model[card], current);
        if (!current) continue;
        const bool owned = IsOwned(card);
        if (card < LockImg.size()) SetShown(LockImg[card], !owned);
        SetShown(DoneButton, owned);
        SetShown(UnlockButton, !owned);
        // Only an owned card is stored as the selection; looking at a locked one leaves the
        // previous choice in force.
        if (owned) ProfileStore(runtime().store()).SetInt(ModelPrefName, CurrentValue);
    }
}

void ModelSelection::ItemsLockedMenuOpen() {
    const DroneSpecs* specs = CurrentSpecs();
    if (Menu* dialog = ItemLockedMenu.get()) dialog->Show();
    if (!specs) return;
    SetLabel(MoneyText, std::to_string(specs->ModelWorthCash));
    SetLabel(CoinsText, std::to_string(specs->ModelWorthCoin));
}

void ModelSelection::SpendMoney() {
    Buy(true);
}
void ModelSelection::SpendCoins() {
    Buy(false);
}

void ModelSelection::Buy(bool withCash) {
    DroneSpecs* specs = CurrentSpecs();
    if (!specs) return;
    Menu* dialog = ItemLockedMenu.get();
    const size_t card = static_cast<size_t>(CurrentValue);
    // A model is bought once: paying again for an owned card would take money for nothing.
    if (IsOwned(card)) {
        if (dialog) dialog->Hide();
        return;
    }
    ProfileStore profile(runtime().store());
    // Pay takes coins before cash, and the currency not used is passed as 0.
    const bool paid = withCash ? wallet::Pay(profile, 0, specs->ModelWorthCash)
                               : wallet::Pay(profile, specs->ModelWorthCoin, 0);
    if (!paid) {
        // The dialog is closed before the store opens, and returning here keeps an unpaid model
        // from being marked as owned.
        if (dialog) dialog->Hide();
        if (Menu* store = StoreMenu.get()) store->Show();
        return;
    }
    profile.SetInt(keys::ModelOwned(specs->gameObject().name()), 1);
    // Buying also selects the model. The buttons and the lock are updated directly below, since
    // the visible card has not changed.
    profile.SetInt(ModelPrefName, CurrentValue);
    SetShown(UnlockButton, false);
    SetShown(DoneButton, true);
    if (card < LockImg.size()) SetShown(LockImg[card], false);
    if (dialog) dialog->Hide();
}

void ModelSelection::ConfirmLoadOut() {
    if (DroneSpecs* specs = CurrentSpecs()) specs->DoneLoadOut();
}

void ModelSelection::BackBtn() {
    // Only the profile changes: CurrentValue and the card on screen stay as they are.
    ProfileStore(runtime().store()).SetInt(ModelPrefName, 0);
}

DroneSpecs* ModelSelection::CurrentSpecs() const {
    // Covers an empty Model list too, where index 0 is already out of range; callers treat null as
    // nothing to do.
    if (CurrentValue < 0 || CurrentValue >= static_cast<int>(Model.size())) return nullptr;
    engine::GameObject* card = Model[static_cast<size_t>(CurrentValue)].get();
    return card ? card->FindComponent<DroneSpecs>() : nullptr;
}

bool ModelSelection::IsOwned(size_t card) const {
    if (card >= Model.size()) return false;
    const engine::GameObject* object = Model[card].get();
    // Ownership is keyed by the card object's name while the selection is an index, so reordering
    // Model keeps purchases but shifts the stored selection, and a renamed object is looked up
    // under its new name.
    return object && ProfileStore(runtime().store()).GetInt(keys::ModelOwned(object->name())) == 1;
}

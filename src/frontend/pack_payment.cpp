/*
 * Asks the player before a pack reaches the wallets. Purchase keeps the pack and shows the dialog,
 * and Confirm or Cancel takes it out again, so one Purchase grants at most once.
 */
#include "frontend/pack_payment.h"

#include <spdlog/spdlog.h>

#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "frontend/wallet.h"

namespace {

void Say(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* found = label.get()) found->text = std::move(text);
}

}  // namespace

void LocalPackPayment::Purchase(const StorePack& pack) {
    pending_ = pack;
    Say(Message, "Add " + std::to_string(pack.coins) + " coins and " + std::to_string(pack.cash) +
                     " cash to your wallets?");
    gameObject().SetActive(true);
}

void LocalPackPayment::Confirm() {
    // Emptied before the grant is tried, so a second press, even after a refusal, finds no pack
    // and just closes the dialog.
    const std::optional<StorePack> pack = std::exchange(pending_, std::nullopt);
    if (!pack) {
        gameObject().SetActive(false);
        return;
    }
    ProfileStore profile(runtime().store());
    if (!wallet::Grant(profile, pack->coins, pack->cash)) {
        spdlog::warn("store pack refused: the wallets cannot hold {} coins and {} cash more", pack->coins,
                     pack->cash);
        // The dialog stays open here, since its label now carries the refusal.
        Say(Message, "Your wallets are full: spend some before adding more.");
        return;
    }
    gameObject().SetActive(false);
}

void LocalPackPayment::Cancel() {
    pending_.reset();
    gameObject().SetActive(false);
}

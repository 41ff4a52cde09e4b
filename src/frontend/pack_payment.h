#pragma once
// How a store pack is paid for. The store screen hands the pack to the payment behaviour it is given and
// never touches the wallets itself; the payment grants the pack once it is paid. The local payment below asks
// the player to confirm and then grants at once; a real payment service is another PackPayment in its place.
#include <optional>
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
}

/// What a pack adds to the wallets.
struct StorePack {
    int coins = 0;
    int cash = 0;
};

class PackPayment : public engine::Behaviour {
  public:
    /// Starts paying for `pack`; the pack is granted when, and only when, the payment succeeds.
    virtual void Purchase(const StorePack& pack) = 0;
};

/// The confirmation dialog of the local payment: Purchase shows it with the pack, Confirm grants the pack and
/// closes it, Cancel closes it granting nothing. The dialog is this behaviour's own object.
class LocalPackPayment : public PackPayment {
  public:
    /// The dialog's question, and the refusal when a wallet cannot hold the pack.
    engine::Ref<engine::Text> Message;

    void Purchase(const StorePack& pack) override;
    void Confirm();
    void Cancel();

  private:
    std::optional<StorePack> pending_;
};

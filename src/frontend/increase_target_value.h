#pragma once
// The in-mission offer of 20 lock-on targets at once for 50000 cash. It sells only to a wallet holding more
// than the price, and opens the store screen otherwise. The panel is this behaviour's own Menu.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class Menu;

class IncreaseTargetValue : public engine::Behaviour {
  public:
    static constexpr int kPrice = 50000;
    static constexpr int kWalletNeeded = 50001;
    static constexpr int kTargets = 20;

    engine::Ref<Menu> Store_Menu;

    void SpendMoney();
};

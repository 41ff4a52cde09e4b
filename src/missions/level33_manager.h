#pragma once
// Supply drop: the missile weapon bought in the mission, for 10 coins or 10000 cash. Short of the price, the
// store opens instead and nothing is spent; once the weapon is in hand, a further press spends nothing.
#include <string_view>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class Menu;

class Level33Manager : public engine::Behaviour {
  public:
    /// The store panel, opened when the balance is short.
    engine::Ref<Menu> StoreMenu;
    /// The missile weapon button, shown once bought.
    engine::Ref<engine::GameObject> MessileBtn;

    void BuyMessileCoins();
    void BuyMessileMoney();

    static constexpr int kCoinPrice = 10;
    static constexpr int kCashPrice = 10000;

  private:
    void Buy(std::string_view balanceKey, int price);
};

#pragma once
// Labels of the menu and the end panels that show the wallets and the rank title, and the energy bar. Each
// takes the label or image on its own object and refreshes itself on a repeated call by name, the first time
// right away, so a change of the profile shows within one period.
#include <string_view>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// Shows "Coins" every 2 seconds.
class SetCoinsText : public engine::Behaviour {
  public:
    void Start() override;
    void SetText();

  private:
    engine::Ref<engine::Text> myText;
};

/// Shows "Money" every 2 seconds.
class SetMoneyText : public engine::Behaviour {
  public:
    void Start() override;
    void SetText();

  private:
    engine::Ref<engine::Text> myText;
};

/// Shows the title of "Rank" every 2 seconds.
class SetRankText : public engine::Behaviour {
  public:
    void Start() override;
    void SetText();
    /// The title of a rank number; any number outside 0 to 5 is "Air Chief Marshal".
    static std::string_view RankTitle(int rank);

  private:
    engine::Ref<engine::Text> RankText;
};

/// Fills the image with "Energy" every 3 seconds.
class SetEnergyBar : public engine::Behaviour {
  public:
    void Start() override;
    void SetFillAmount();

  private:
    engine::Ref<engine::Image> EnergyBar;
};

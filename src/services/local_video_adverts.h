#pragma once
// The game's own stand-in for the video advertising service: its adverts are cards the game draws (a break
// card in the default placement, a rewarded card in "rewardedVideo"). Like a real service it needs time to
// fill a placement again after showing it, so a second break soon after the first falls back to the network.
#include <map>
#include <string>

#include "engine/object/ref.h"
#include "services/advert_card.h"
#include "services/advert_services.h"

class LocalVideoAdverts : public VideoAdvertService {
  public:
    /// Cards are drawn under `host`, which lives for the whole run.
    explicit LocalVideoAdverts(engine::GameObject& host);

    void Initialize(std::string_view gameId, bool testMode) override;
    /// A known placement whose refill time has passed, while no card of this service is up.
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, ResultCallback onResult) override;
    bool IsShowing() const override { return static_cast<bool>(shown_); }

    /// Real seconds a placement needs to fill again after it was shown.
    static constexpr double kBreakRefillSeconds = 60.0;
    static constexpr double kRewardedRefillSeconds = 10.0;

  private:
    double Now() const;

    engine::Ref<engine::GameObject> host_;
    engine::Ref<AdvertCard> shown_;
    bool initialized_ = false;
    // Unscaled time from which each placement is ready again.
    std::map<std::string, double, std::less<>> readyAt_;
};

#pragma once
// The game's entry point for advertising: breaks at the moments the mission manager picks, falling back to
// the second network when the video service has nothing ready, and the rewarded video the store offers. It
// lives for the whole run; copies that later scenes bring remove themselves.
#include <memory>
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/schedule/routine.h"
#include "services/advert_services.h"

class AdvertController : public engine::Behaviour {
  public:
    /// The video service's identifier for this game (a setting).
    std::string AdvertID = "valkoreth";
    static inline engine::Ref<AdvertController> instance;
    /// Asks the service for test adverts.
    bool testMode = false;

    void Awake() override;
    /// From here on the controller's object outlives scene loads.
    void Start() override;

    /// An advertising break now: the video service's default placement when it has one ready, otherwise the
    /// network's interstitial. `zone` is not used.
    void ShowAd(std::string zone);
    /// A rewarded video in placement `zone` (empty: the default one) when one is ready; nothing otherwise.
    void ShowRewardVideo(std::string zone);
    /// Only a video watched to the end pays: 3 coins and 300 cash.
    void AdCallbackhandler(ShowResult result);
    /// Holds game time still while the video service shows an advert, then gives back the time scale it
    /// found, unless something else set one in the meantime (a resume, a scene load).
    engine::Routine WaitForAd();

    /// The service behind this controller; null on a copy that removed itself.
    VideoAdvertService* service() const { return service_.get(); }

  private:
    void HoldTimeWhileShowing();

    std::unique_ptr<VideoAdvertService> service_;
};

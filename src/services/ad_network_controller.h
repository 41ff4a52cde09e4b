#pragma once
// The second advertising network: the interstitial a break falls back to, and a banner that only a bound
// control asks for. An interstitial is loading from the start; a spent one is replaced only when the next
// break finds it spent. It lives for the whole run; copies that later scenes bring remove themselves.
#include <memory>
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "services/advert_services.h"

class AdNetworkController : public engine::Behaviour {
  public:
    static inline engine::Ref<AdNetworkController> instance;
    /// Made by RequestBanner; empty until then.
    std::unique_ptr<NetworkBanner> bannerView;
    /// The network's identifiers (settings); a new controller holds the network's samples.
    std::string appId = "local-sample-app";
    std::string bannerID = "local-sample-banner";
    std::string interstitialID = "local-sample-interstitial";

    void Awake() override;
    /// From here on the controller's object outlives scene loads.
    void Start() override;

    /// Shows the interstitial when it has loaded; otherwise starts loading a fresh one for a later break.
    void showInterstitial();
    void RequestInterstitial();
    void RequestBanner();
    void showBanner();

  private:
    std::unique_ptr<AdNetworkService> service_;
    std::unique_ptr<NetworkInterstitial> interstitial;
};

#pragma once
// The game's own stand-in for the second advertising network: an interstitial "loads" for a second of real
// time and then shows as the game's break card; a banner is a strip the game draws at the top of the screen.
#include <memory>

#include "engine/object/ref.h"
#include "services/advert_services.h"

namespace engine {
class GameObject;
}

class LocalAdNetwork : public AdNetworkService {
  public:
    /// Cards and banners are drawn under `host`, which lives for the whole run.
    explicit LocalAdNetwork(engine::GameObject& host);

    void Initialize(std::string_view appId) override;
    std::unique_ptr<NetworkInterstitial> CreateInterstitial(std::string_view unitId) override;
    std::unique_ptr<NetworkBanner> CreateBanner(std::string_view unitId) override;

    /// Real seconds an interstitial takes to load.
    static constexpr double kLoadSeconds = 1.0;

  private:
    engine::Ref<engine::GameObject> host_;
};

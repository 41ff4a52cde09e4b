/*
 * Hands out interstitials and banners that need no connection. Each one holds a reference to the
 * host object, checks it again at every use, and draws under it. An interstitial moves from
 * requested to loaded by comparing the clock with a due time, so nothing has to run in between; a
 * banner counts as loaded as soon as it is asked for.
 */
#include "services/local_ad_network.h"

#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "services/advert_card.h"

namespace {

// Reads the unscaled clock, which a time scale of 0 does not stop. Without a host the result is
// 0.0.
double Now(const engine::Ref<engine::GameObject>& host) {
    const engine::GameObject* object = host.get();
    return object ? object->runtime().clock().preciseUnscaledTime() : 0.0;
}

class LocalInterstitial : public NetworkInterstitial {
  public:
    explicit LocalInterstitial(engine::Ref<engine::GameObject> host) : host_(std::move(host)) {}

    void LoadAd() override {
        requested_ = true;
        // A load asked for at 20.0 is ready from 21.0; asking again at 20.5 moves that to 21.5.
        loadedAt_ = Now(host_) + LocalAdNetwork::kLoadSeconds;
    }
    // shown_ is never cleared, so a spent interstitial cannot be loaded again and the caller has
    // to create a new one.
    bool IsLoaded() const override { return requested_ && !shown_ && host_ && Now(host_) >= loadedAt_; }
    void Show() override {
        engine::GameObject* host = host_.get();
        if (!IsLoaded() || !host) return;
        // Set before the card is drawn, so the interstitial is used up even when ShowOver returns
        // no card.
        shown_ = true;
        AdvertCard::ShowOver(*host, AdvertCard::Kind::Break, nullptr);
    }

  private:
    engine::Ref<engine::GameObject> host_;
    bool requested_ = false;
    bool shown_ = false;
    double loadedAt_ = 0.0;
};

class LocalBanner : public NetworkBanner {
  public:
    explicit LocalBanner(engine::Ref<engine::GameObject> host) : host_(std::move(host)) {}

    void LoadAd() override { loaded_ = true; }
    void Show() override {
        engine::GameObject* host = host_.get();
        // While the strip from an earlier call is still referenced, a second call adds no other on
        // top.
        if (!loaded_ || !host || shown_) return;
        engine::Scenes& scenes = host->runtime().scenes();
        engine::LoadError error;
        const engine::Template* strip = scenes.FindTemplate("advert_banner", error);
        if (!strip) {
            spdlog::error("the advert banner cannot be drawn: {}", error.ToString());
            return;
        }
        shown_ = scenes.Instantiate(*strip, &host->transform());
    }

  private:
    engine::Ref<engine::GameObject> host_;
    engine::Ref<engine::GameObject> shown_;
    bool loaded_ = false;
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(engine::GameObject& host) : host_(&host) {}

void LocalAdNetwork::Initialize(std::string_view appId) {
    spdlog::debug("advert network: the game's own cards for application {}", appId);
}

std::unique_ptr<NetworkInterstitial> LocalAdNetwork::CreateInterstitial(std::string_view) {
    return std::make_unique<LocalInterstitial>(host_);
}

std::unique_ptr<NetworkBanner> LocalAdNetwork::CreateBanner(std::string_view) {
    return std::make_unique<LocalBanner>(host_);
}

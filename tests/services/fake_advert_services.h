/*
 * Stands in for the advert networks by handing the game factories whose products all share one
 * AdvertCalls record. A test sets the readiness flags there, the game asks for a video or an
 * interstitial, and each fake reads the flags and appends what it was told to the log in call
 * order. Results are not delivered on their own: the test calls the stored callback when it wants
 * an advert to end.
 */
#pragma once
// Advertising services whose readiness a test sets and whose every call it reads back, installed in place of
// the game's own cards for the life of the fixture.
#include <memory>
#include <string>
#include <vector>

#include "services/outside_services.h"

struct AdvertCalls {
    bool videoReady = false;
    bool videoShowing = false;
    bool interstitialLoaded = false;
    std::vector<std::string> log;
    VideoAdvertService::ResultCallback lastCallback;
};

class FakeVideoAdverts : public VideoAdvertService {
  public:
    explicit FakeVideoAdverts(AdvertCalls& calls) : calls_(calls) {}
    void Initialize(std::string_view gameId, bool testMode) override {
        calls_.log.push_back("video init " + std::string(gameId) + (testMode ? " test" : ""));
    }
    // The placement is ignored, so one flag answers for breaks and rewarded videos alike.
    bool IsReady(std::string_view) const override { return calls_.videoReady; }
    void Show(std::string_view placement, ResultCallback onResult) override {
        calls_.log.push_back("video show '" + std::string(placement) + "'");
        // Kept rather than called, so the test picks the result and the moment. A later Show
        // overwrites it.
        calls_.lastCallback = std::move(onResult);
    }
    bool IsShowing() const override { return calls_.videoShowing; }

  private:
    AdvertCalls& calls_;
};

class FakeInterstitial : public NetworkInterstitial {
  public:
    explicit FakeInterstitial(AdvertCalls& calls) : calls_(calls) {}
    void LoadAd() override { calls_.log.push_back("interstitial load"); }
    // The shared flag says whether loads succeed, while shown_ belongs to this one interstitial.
    // With the flag left true, a shown interstitial still reports not loaded and a newly created
    // one reports loaded.
    bool IsLoaded() const override { return calls_.interstitialLoaded && !shown_; }
    void Show() override {
        shown_ = true;
        calls_.log.push_back("interstitial show");
    }

  private:
    AdvertCalls& calls_;
    bool shown_ = false;
};

class FakeAdNetwork : public AdNetworkService {
  public:
    explicit FakeAdNetwork(AdvertCalls& calls) : calls_(calls) {}
    void Initialize(std::string_view appId) override {
        calls_.log.push_back("network init " + std::string(appId));
    }
    std::unique_ptr<NetworkInterstitial> CreateInterstitial(std::string_view unitId) override {
        calls_.log.push_back("interstitial create " + std::string(unitId));
        return std::make_unique<FakeInterstitial>(calls_);
    }
    // No banner is supplied and the request is not logged.
    std::unique_ptr<NetworkBanner> CreateBanner(std::string_view) override { return nullptr; }

  private:
    AdvertCalls& calls_;
};

/// Installs the fakes for as long as it lives.
class FakeAdvertServices {
  public:
    // The factories capture this and pass on a reference to calls, so the object must stay at one
    // address and outlive the services it makes; that is why copying is deleted.
    FakeAdvertServices() {
        services_.videoAdverts = [this](engine::GameObject&) {
            return std::make_unique<FakeVideoAdverts>(calls);
        };
        services_.adNetwork = [this](engine::GameObject&) { return std::make_unique<FakeAdNetwork>(calls); };
        OutsideServices::installed = &services_;
    }
    // Puts back null, not whatever was installed before, so two of these must not overlap.
    ~FakeAdvertServices() { OutsideServices::installed = nullptr; }
    FakeAdvertServices(const FakeAdvertServices&) = delete;
    FakeAdvertServices& operator=(const FakeAdvertServices&) = delete;

    AdvertCalls calls;

  private:
    OutsideServices services_;
};

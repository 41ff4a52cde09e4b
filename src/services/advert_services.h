#pragma once
// What the game asks of its two outside advertising services. A real service plugs in behind these classes
// (OutsideServices); the game's own stand-ins draw their cards locally and open no connection.
#include <functional>
#include <memory>
#include <string_view>

/// How a shown advert ended, as the video service reports it.
enum class ShowResult { Failed, Skipped, Finished };

/// The video advertising service: interstitial and rewarded videos in named placements.
class VideoAdvertService {
  public:
    using ResultCallback = std::function<void(ShowResult)>;
    virtual ~VideoAdvertService() = default;

    /// The placement of the rewarded video, which pays when watched to its end.
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    /// An advert can be shown in `placement` now; the empty text names the default placement.
    virtual bool IsReady(std::string_view placement) const = 0;
    /// Shows the advert of `placement`; `onResult`, when set, hears once how it ended.
    virtual void Show(std::string_view placement, ResultCallback onResult) = 0;
    /// One of this service's adverts is on the screen.
    virtual bool IsShowing() const = 0;
};

/// One interstitial of the second network: loaded once, shown once.
class NetworkInterstitial {
  public:
    virtual ~NetworkInterstitial() = default;
    /// Starts loading with a plain request; IsLoaded turns true when the network has filled it.
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows it when loaded; afterwards it is spent and reads not loaded.
    virtual void Show() = 0;
};

/// A banner of the second network, in its standard size at the top of the screen.
class NetworkBanner {
  public:
    virtual ~NetworkBanner() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
};

/// The second advertising network: interstitials and banners by unit identifier.
class AdNetworkService {
  public:
    virtual ~AdNetworkService() = default;

    virtual void Initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<NetworkInterstitial> CreateInterstitial(std::string_view unitId) = 0;
    virtual std::unique_ptr<NetworkBanner> CreateBanner(std::string_view unitId) = 0;
};

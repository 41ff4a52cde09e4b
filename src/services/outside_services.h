#pragma once
// Where the controllers get their outside services. The program installs makers for real services here
// before the first scene loads; every maker left empty is served by the game's local stand-in, which opens
// no connection.
#include <filesystem>
#include <functional>
#include <memory>

#include "services/advert_services.h"
#include "services/analytics_services.h"

namespace engine {
class GameObject;
}

struct OutsideServices {
    /// Each maker gets the controller's object, which lives for the whole run (cards are drawn under it).
    std::function<std::unique_ptr<VideoAdvertService>(engine::GameObject& host)> videoAdverts;
    std::function<std::unique_ptr<AdNetworkService>(engine::GameObject& host)> adNetwork;
    std::function<std::unique_ptr<AnalyticsService>(engine::GameObject& host)> analytics;
    std::function<std::unique_ptr<PushMessageService>(engine::GameObject& host)> pushMessages;
    /// Where the local analytics log is kept; empty keeps no log.
    std::filesystem::path dataFolder;

    /// The services of this run; the program sets them once at start-up.
    static inline OutsideServices* installed = nullptr;

    static std::unique_ptr<VideoAdvertService> MakeVideoAdverts(engine::GameObject& host);
    static std::unique_ptr<AdNetworkService> MakeAdNetwork(engine::GameObject& host);
    static std::unique_ptr<AnalyticsService> MakeAnalytics(engine::GameObject& host);
    static std::unique_ptr<PushMessageService> MakePushMessages(engine::GameObject& host);
};

/*
 * Picks, for each kind of service, between the maker the program installed and the local class.
 * All four functions go through one template, which reads the installed set at the time of the
 * call, so a maker set later does not change services already made.
 */
#include "services/outside_services.h"

#include "services/analytics_log.h"
#include "services/local_ad_network.h"
#include "services/local_push_messages.h"
#include "services/local_video_adverts.h"

namespace {

// The member pointer names which maker to test and call. `local` is a callable, so the local
// service is built only when it is needed.
template <class Service, class Maker, class Local>
std::unique_ptr<Service> Make(Maker OutsideServices::*maker, engine::GameObject& host, Local local) {
    const OutsideServices* services = OutsideServices::installed;
    // An empty std::function tests false; calling it would throw. What a set maker returns is
    // passed on as it is, with no fallback to the local class.
    if (services && services->*maker) return (services->*maker)(host);
    return local();
}

}  // namespace

std::unique_ptr<VideoAdvertService> OutsideServices::MakeVideoAdverts(engine::GameObject& host) {
    return Make<VideoAdvertService>(&OutsideServices::videoAdverts, host,
                                    [&] { return std::make_unique<LocalVideoAdverts>(host); });
}

std::unique_ptr<AdNetworkService> OutsideServices::MakeAdNetwork(engine::GameObject& host) {
    return Make<AdNetworkService>(&OutsideServices::adNetwork, host,
                                  [&] { return std::make_unique<LocalAdNetwork>(host); });
}

std::unique_ptr<AnalyticsService> OutsideServices::MakeAnalytics(engine::GameObject& host) {
    return Make<AnalyticsService>(&OutsideServices::analytics, host, [&] {
        const std::filesystem::path folder = installed ? installed->dataFolder : std::filesystem::path();
        // An empty folder is passed through unchanged, which turns the log off. Joined to the file
        // name it would give the relative path "analytics.jsonl", and events would land in the
        // working directory.
        return std::make_unique<AnalyticsLog>(host,
                                              folder.empty() ? folder : folder / AnalyticsLog::kFileName);
    });
}

std::unique_ptr<PushMessageService> OutsideServices::MakePushMessages(engine::GameObject& host) {
    return Make<PushMessageService>(&OutsideServices::pushMessages, host,
                                    [] { return std::make_unique<LocalPushMessages>(); });
}

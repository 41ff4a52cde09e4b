/*
 * Ties text names to the members of the service components, so that the registry can reach fields,
 * methods and routines by name. The names are separate string literals: renaming a C++ member
 * leaves the registered name as it was, and changing a literal changes what lookups must ask for.
 */
#include "services/service_classes.h"

#include "engine/reflect/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ad_network_controller.h"
#include "services/advert_card.h"
#include "services/advert_controller.h"
#include "services/analytics_controller.h"
#include "services/analytics_toggle.h"

void RegisterServiceClasses(engine::Registry& registry) {
    using A = AdvertController;
    // AdCallbackhandler is not listed; the reward path reaches it through the callback that
    // ShowRewardVideo passes to the service.
    registry.Class<A>("AdvertController")
        .Field("AdvertID", &A::AdvertID)
        .Field("testMode", &A::testMode)
        .Method("ShowAd", &A::ShowAd)
        .Method("ShowRewardVideo", &A::ShowRewardVideo)
        .Routine("WaitForAd", &A::WaitForAd);
    // Registers the address of the shared reference, not its value, which is still unset until a
    // controller's Awake has run.
    registry.Static("AdvertController.instance", &A::instance);

    using N = AdNetworkController;
    registry.Class<N>("AdNetworkController")
        .Field("appId", &N::appId)
        .Field("bannerID", &N::bannerID)
        .Field("interstitialID", &N::interstitialID)
        .Method("showInterstitial", &N::showInterstitial)
        .Method("RequestInterstitial", &N::RequestInterstitial)
        .Method("RequestBanner", &N::RequestBanner)
        .Method("showBanner", &N::showBanner);
    registry.Static("AdNetworkController.instance", &N::instance);

    using C = AdvertCard;
    // Only the template's references, the two timings and Skip are listed. The kind, the callback
    // and the elapsed time are private run state and stay out.
    registry.Class<C>("AdvertCard")
        .Field("SkipButton", &C::SkipButton)
        .Field("Title", &C::Title)
        .Field("Message", &C::Message)
        .Field("Countdown", &C::Countdown)
        .Field("Progress", &C::Progress)
        .Field("skipAfterSeconds", &C::skipAfterSeconds)
        .Field("lengthSeconds", &C::lengthSeconds)
        .Method("Skip", &C::Skip);

    // The push handlers are left out, since Start connects them in code.
    registry.Class<AnalyticsController>("AnalyticsController")
        .Method("logEvent_Progress", &AnalyticsController::logEvent_Progress);
    registry.Static("AnalyticsController.instance", &AnalyticsController::instance);
    registry.Class<AnalyticsToggle>("AnalyticsToggle")
        .Field("Label", &AnalyticsToggle::Label)
        .Method("Toggle", &AnalyticsToggle::Toggle);
}

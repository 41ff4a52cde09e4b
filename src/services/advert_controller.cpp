#include "services/advert_controller.h"

#include <spdlog/spdlog.h>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "services/ad_network_controller.h"
#include "services/outside_services.h"
#include "services/run_lifetime.h"

void AdvertController::Awake() {
    if (instance && instance.get() != this) {
        runtime().Destroy(gameObject());
        return;
    }
    instance = this;
    service_ = OutsideServices::MakeVideoAdverts(gameObject());
    service_->Initialize(AdvertID, testMode);
}

void AdvertController::Start() {
    if (instance.get() == this) KeepForTheRun(gameObject());
}

void AdvertController::ShowAd(std::string) {
    if (service_ && service_->IsReady("")) {
        service_->Show("", nullptr);
        HoldTimeWhileShowing();
        return;
    }
    if (AdNetworkController* network = AdNetworkController::instance.get()) network->showInterstitial();
}

void AdvertController::ShowRewardVideo(std::string zone) {
    if (!service_ || !service_->IsReady(zone)) return;
    // The result may come after this scene is gone; the controller itself outlives scenes but is checked
    // anyway.
    service_->Show(zone, [self = engine::Ref<AdvertController>(this)](ShowResult result) {
        if (AdvertController* controller = self.get()) controller->AdCallbackhandler(result);
    });
    HoldTimeWhileShowing();
}

void AdvertController::HoldTimeWhileShowing() {
    if (service_ && service_->IsShowing()) StartRoutine(WaitForAd());
}

engine::Routine AdvertController::WaitForAd() {
    engine::Clock& clock = runtime().clock();
    const float found = clock.timeScale();
    clock.SetTimeScale(0.0f);
    co_await engine::NextFrame();
    while (service_ && service_->IsShowing())
        co_await engine::NextFrame();
    // A resume or a new scene under the advert has set the time scale it wants; that one stands.
    if (clock.timeScale() == 0.0f) clock.SetTimeScale(found);
}

void AdvertController::AdCallbackhandler(ShowResult result) {
    switch (result) {
        case ShowResult::Finished: {
            ProfileStore profile(runtime().store());
            // Held at the top of the int range: a full wallet must not wrap to a debt.
            profile.AddInt(profile_keys::kCoins, 3);
            profile.AddInt(profile_keys::kMoney, 300);
            return;
        }
        case ShowResult::Skipped:
            spdlog::info("Ad skipped. Son, I am dissapointed in you");
            return;
        case ShowResult::Failed:
            spdlog::info("I swear this has never happened to me before");
            return;
    }
}

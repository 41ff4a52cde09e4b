/*
 * Keeps one controller for the run and drives the second network's adverts through the service
 * made in Awake. Awake must come first, since requests do nothing without that service. Loading
 * and showing are separate steps: a show call uses what an earlier request left behind.
 */
#include "services/ad_network_controller.h"

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "services/outside_services.h"
#include "services/run_lifetime.h"

void AdNetworkController::Awake() {
    if (instance && instance.get() != this) {
        runtime().Destroy(gameObject());
        return;
    }
    instance = this;
    service_ = OutsideServices::MakeAdNetwork(gameObject());
    service_->Initialize(appId);
    RequestInterstitial();
}

void AdNetworkController::Start() {
    if (instance.get() == this) KeepForTheRun(gameObject());
}

void AdNetworkController::showInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    RequestInterstitial();
}

void AdNetworkController::RequestInterstitial() {
    // Empty in a duplicate controller, which leaves Awake before making a service.
    if (!service_) return;
    interstitial = service_->CreateInterstitial(interstitialID);
    interstitial->LoadAd();
}

void AdNetworkController::RequestBanner() {
    if (!service_) return;
    bannerView = service_->CreateBanner(bannerID);
    bannerView->LoadAd();
}

void AdNetworkController::showBanner() {
    if (bannerView) bannerView->Show();
}

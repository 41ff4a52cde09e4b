/*
 * Claims the single instance slot in Awake and makes both services there; Start then keeps the
 * object across scene loads and hands the push handlers to the service. Both handlers and the
 * dependency check only write log lines. A copy that finds another instance leaves Awake before
 * making any service, so its pointers stay null.
 */
#include "services/analytics_controller.h"

#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "services/outside_services.h"
#include "services/run_lifetime.h"

void AnalyticsController::Awake() {
    if (instance && instance.get() != this) {
        // Removes this component only, where AdvertController removes its whole object in the same
        // case.
        runtime().Destroy(*this);
        return;
    }
    instance = this;
    analytics_ = OutsideServices::MakeAnalytics(gameObject());
    push_ = OutsideServices::MakePushMessages(gameObject());
}

void AnalyticsController::Start() {
    // A copy has a null push_, and the calls below use it unchecked.
    if (instance.get() != this) return;
    KeepForTheRun(gameObject());
    // The service may outlive this controller's scene objects; the handlers look the controller up each time.
    const engine::Ref<AnalyticsController> self(this);
    push_->OnTokenReceived([self](std::string_view sender, const PushToken& token) {
        if (AnalyticsController* controller = self.get()) controller->OnTokenReceived(sender, token);
    });
    push_->OnMessageReceived([self](std::string_view sender, const PushMessage& message) {
        if (AnalyticsController* controller = self.get()) controller->OnMessageReceived(sender, message);
    });
    // The check may finish on the service's own thread: the continuation only logs.
    push_->CheckAndFixDependencies([](DependencyStatus status) {
        if (status == DependencyStatus::Available) return;
        spdlog::error("Could not resolve all analytics dependencies: {}", DependencyStatusName(status));
    });
}

void AnalyticsController::logEvent_Progress() {
    // The widened value is about 0.40000000596, so it does not equal the double 0.4.
    if (analytics_) analytics_->LogEvent("custom_progress_event", "percent", static_cast<double>(0.4f));
}

void AnalyticsController::OnTokenReceived(std::string_view, const PushToken&) {
    spdlog::info("Received a push registration token");
}

void AnalyticsController::OnMessageReceived(std::string_view, const PushMessage& message) {
    spdlog::info("Received a new message from: {}", message.from);
}

#pragma once
// The game's hook into the analytics and push-message service: checks the service's support components at
// start, listens for the device's registration and for messages, and sends the one progress event when a
// control asks. Present in the first scene; it lives for the whole run, and copies remove themselves.
#include <memory>
#include <string_view>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "services/analytics_services.h"

class AnalyticsController : public engine::Behaviour {
  public:
    static inline engine::Ref<AnalyticsController> instance;

    void Awake() override;
    /// From here on the controller's object outlives scene loads; the push handlers are registered.
    void Start() override;

    /// Sends "custom_progress_event" with "percent" = 0.4 (the single-precision value, widened).
    void logEvent_Progress();
    /// Logs that a registration token arrived, never the token itself.
    void OnTokenReceived(std::string_view sender, const PushToken& token);
    void OnMessageReceived(std::string_view sender, const PushMessage& message);

  private:
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<PushMessageService> push_;
};

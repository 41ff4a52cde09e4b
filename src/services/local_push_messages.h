#pragma once
// The game's stand-in for the push-message service: the device never registers and no message arrives, and
// its support components are always there.
#include "services/analytics_services.h"

class LocalPushMessages : public PushMessageService {
  public:
    void OnTokenReceived(TokenHandler) override {}
    void OnMessageReceived(MessageHandler) override {}
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        if (done) done(DependencyStatus::Available);
    }
};

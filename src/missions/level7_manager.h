#pragma once
// Convoy escort: won through the mission manager when the friendly tank (any object whose name contains
// "FriendTank") reaches the depot, the script's own trigger volume; lost through the manager once a friendly
// tank has been destroyed.
#include "missions/rule_script.h"

class Level7Manager : public RuleScript {
  public:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

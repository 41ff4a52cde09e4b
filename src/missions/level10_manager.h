#pragma once
// Safe passage: won at once when the friendly tank named exactly "FriendTank" reaches the script's trigger
// volume; lost five seconds after a friendly tank has been destroyed. The first of the two stands.
#include "missions/rule_script.h"

class Level10Manager : public RuleScript {
  public:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

#pragma once
// Hold the line: won at 14 soldiers and 3 tanks, lost at 5 friendly losses. The loss is tested first, so a
// frame that reaches both is a loss.
#include "missions/rule_script.h"

class Level12Manager : public RuleScript {
  public:
    void Update() override;

    static constexpr int kSoldiers = 14;
    static constexpr int kTanks = 3;
    static constexpr int kFriendlyLosses = 5;
};

#pragma once
// Tank column: won when exactly five tanks have been destroyed. The count is compared for equality, so the
// scene holds exactly five tanks.
#include "missions/rule_script.h"

class Level2Manager : public RuleScript {
  public:
    void Update() override;

    static constexpr int kTanks = 5;
};

#pragma once
// Rocket nest: won when exactly four tanks and exactly six rocket soldiers are down at the same time. Both
// counts are compared for equality, so the scene holds exactly that many of each.
#include "missions/rule_script.h"

class Level3Manager : public RuleScript {
  public:
    void Update() override;

    static constexpr int kTanks = 4;
    static constexpr int kRocketSoldiers = 6;
};

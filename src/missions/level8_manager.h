#pragma once
// Radio tower: won when the tower (a "Selector" structure) is destroyed; there is no loss.
#include "engine/object/ref.h"
#include "missions/rule_script.h"

class Level8Manager : public RuleScript {
  public:
    /// The structure to destroy.
    engine::Ref<EnemyAI> Tower;

    void Update() override;
};

#pragma once
// Tower and captain tank: won when the tower is destroyed, lost at once when the tank named
// "EnemyTank2Captain" reaches the script's trigger volume.
#include "engine/object/ref.h"
#include "missions/rule_script.h"

class Level9Manager : public RuleScript {
  public:
    /// The structure to destroy.
    engine::Ref<EnemyAI> Tower;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

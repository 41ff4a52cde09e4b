#pragma once
// Decapitation: won when the enemy captain is dead, lost at once when a tank reaches the base (the script's
// own trigger volume).
#include "engine/object/ref.h"
#include "missions/rule_script.h"

class Level6Manager : public RuleScript {
  public:
    /// The target to kill.
    engine::Ref<EnemyAI> EnemyCaptain;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

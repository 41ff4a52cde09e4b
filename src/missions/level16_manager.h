#pragma once
// Weapon depot: won when the weapon store is destroyed, lost once FriendsNum friendly units are gone (never
// when it is 0). Checked 0.1 s after the first frame and every 0.2 s after; the loss is tested first.
#include "engine/object/ref.h"
#include "missions/rule_script.h"

class Level16Manager : public RuleScript {
  public:
    int FriendsNum = 0;
    /// The depot to destroy.
    engine::Ref<EnemyAI> WeaponStore;

    void Start() override;
    void CheckValues();
};

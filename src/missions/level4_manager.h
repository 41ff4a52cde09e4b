#pragma once
// Lock and load: the mission that teaches the lock-on missile. The fire control stays hidden until the player
// holds exactly three locks; five tanks and three soldiers win it.
#include "engine/object/ref.h"
#include "missions/rule_script.h"

class PlayerController;

class Level4Manager : public RuleScript {
  public:
    /// The player's drone, whose locks are counted.
    engine::Ref<PlayerController> P_Controler;
    /// The fire control revealed at three locks.
    engine::Ref<engine::GameObject> ShootBtn;

    void Update() override;

    static constexpr int kRevealAtLocks = 3;
    static constexpr int kTanks = 5;
    static constexpr int kSoldiers = 3;

  private:
    void RevealFireControl();

    bool once2 = true;
};

#pragma once
// Marks the middle of the battle area; aircraft steering circles it and reads FixedFloor.
#include "engine/object/behaviour.h"

class BattleCenter : public engine::Behaviour {
  public:
    /// The steering keeps aircraft at a fixed height over this marker instead of following the ground.
    bool FixedFloor = true;
};

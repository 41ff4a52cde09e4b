#pragma once
// Combined arms: won once every kind of kill has reached its threshold (a threshold of 0 is met from the
// start), lost once FriendsNum friendly units are gone (never when it is 0). A time limit on the same object
// switches the script off when time runs out. Checked 0.1 s after the first frame and every 0.2 s after.
#include "missions/rule_script.h"

class Level13Manager : public RuleScript {
  public:
    int FriendsNum = 0;
    int HumanNum = 0;
    int HumanRPGNum = 0;
    int TankNum = 0;
    int HeliNum = 0;
    int JetNum = 0;

    void Start() override;
    void CheckValues();

  private:
    bool KillsReached() const;
};

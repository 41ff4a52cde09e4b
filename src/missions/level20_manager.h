#pragma once
// Jeep patrol: won once JeepNum vehicles are destroyed, lost at once when a vehicle (tagged "Tank" or
// "Sheild") reaches the checkpoint, the script's own trigger volume. Checked 0.1 s after the first frame and
// every 0.2 s after.
#include "missions/rule_script.h"

class Level20Manager : public RuleScript {
  public:
    int JeepNum = 0;

    void Start() override;
    void CheckValues();
    void OnTriggerEnter(engine::Collider& other) override;
};

#pragma once
// Helicopter hunt: won once HeliNum helicopters are down, lost at once when a helicopter (tagged "Heli")
// reaches the base, the script's own trigger volume. Checked 0.1 s after the first frame and every 0.2 s
// after. The helicopters come in without turning to their course until "Lookat", 15 s after the first frame.
#include <vector>

#include "engine/object/ref.h"
#include "missions/rule_script.h"

class Level19Manager : public RuleScript {
  public:
    /// The enemy helicopters that turn toward their course at "Lookat".
    std::vector<engine::Ref<EnemyAI>> Helies;
    int HeliNum = 0;

    void Start() override;
    void CheckValues();
    /// The helicopters turn toward their waypoints.
    void Lookat();
    void OnTriggerEnter(engine::Collider& other) override;

    static constexpr float kLookatSeconds = 15.0f;
};

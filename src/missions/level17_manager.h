#pragma once
// River crossing: won when exactly 6 soldiers, 3 rocket soldiers and 2 helicopters are down, lost at once
// when the boat comes within kLandingDistance of the script's object. Both are checked every frame, the
// landing first; a count that passes its number never wins.
#include "engine/object/ref.h"
#include "missions/rule_script.h"

class Level17Manager : public RuleScript {
  public:
    /// The boat whose approach loses the mission.
    engine::Ref<engine::GameObject> Boat;

    void Update() override;
    /// Also stops every ground enemy.
    void GameOver();

    static constexpr float kLandingDistance = 10.0f;
    static constexpr int kSoldiers = 6;
    static constexpr int kRocketSoldiers = 3;
    static constexpr int kHelicopters = 2;

  private:
    bool BoatLanded() const;
};

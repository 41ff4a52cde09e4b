#pragma once
// Fortress: three tanks down bring the fortress tower down with them. The tower is removed, its effect shown,
// and the mission cleared ten seconds later, without a sound or any other wrap-up of its own. There is no
// loss.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
}

class Level36Manager : public engine::Behaviour {
  public:
    /// The tower that falls.
    engine::Ref<engine::GameObject> Tower;
    /// Shown where the tower stood; optional.
    engine::Ref<engine::GameObject> TowerEffect;

    void Start() override;
    void Update() override;
    /// Raises the manager's cleared flag at once (called by name after the delay).
    void LevelClear();

    bool armed() const { return once; }

    static constexpr int kTanks = 3;
    static constexpr float kClearDelaySeconds = 10.0f;

  private:
    bool once = true;
};

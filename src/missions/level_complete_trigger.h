#pragma once
// A contact surface that loses the mission (its name notwithstanding) the first time an object with one of
// its two tags touches it: every enemy halts, and an enemy that touched it dies as a counted, paid kill
// before the loss is reported.
#include <string>

#include "engine/object/behaviour.h"

class LevelCompleteTrigger : public engine::Behaviour {
  public:
    /// The two tags whose touch loses the mission.
    std::string Tag;
    std::string Tag22;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// False once the surface has fired.
    bool armed() const { return once; }

  private:
    bool once = true;
};

#pragma once
// An enemy grenade (tag "Grenad"): it explodes on its first contact with anything but an aircraft.
#include "engine/object/behaviour.h"
#include "engine/scene/scenes.h"

class Grenade : public engine::Behaviour {
  public:
    /// The explosion effect.
    const engine::Template* Explode = nullptr;

    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    bool exploded = false;
};

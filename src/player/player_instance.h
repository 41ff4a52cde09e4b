#pragma once
// Publishes the player's audio source for the mission's one-shot sounds, and the flag that lets enemy rocket
// soldiers open fire once the mission's opening is over.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
}

class PlayerInstance : public engine::Behaviour {
  public:
    /// Set on creation.
    static inline engine::Ref<PlayerInstance> instance;
    /// Set when the mission's opening sequence ends; rocket soldiers fire only while it is set.
    bool DoEnemyStartShoot = false;
    /// Plays the mission's one-shot sounds.
    engine::Ref<engine::AudioSource> source;

    void Awake() override;
};

#pragma once
// Sounds its clip once on the player's audio source when the object it is on comes into play; it rides on
// spawned objects, so each spawn is heard once.
#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
}

class MiniGunSoundToPlay : public engine::Behaviour {
  public:
    engine::AudioClip clip;

    void Start() override;

  private:
    engine::Ref<engine::AudioSource> Source;
};

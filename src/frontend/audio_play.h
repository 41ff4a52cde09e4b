#pragma once
// Plays one clip once on the audio source of its own object, from a control or an animation.
#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
}

class AudioPlay : public engine::Behaviour {
  public:
    engine::AudioClip Audio_Clip;

    void Start() override;
    void Audio_Play();

  private:
    engine::Ref<engine::AudioSource> myAudioSource;
};

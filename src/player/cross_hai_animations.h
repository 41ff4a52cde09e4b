#pragma once
// Sounds for the crosshair's animation events: each event names the clip to play.
#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
}

class CrossHaiAnimations : public engine::Behaviour {
  public:
    engine::AudioClip RotClip;
    engine::AudioClip ShrinkClip;
    engine::AudioClip RelaxClip;

    void Start() override;
    /// Plays `clip` once on the audio source of this object.
    void PlayAudio(engine::AudioClip clip);

  private:
    engine::Ref<engine::AudioSource> AudioSrc;
};

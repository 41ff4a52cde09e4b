#pragma once
// The click of a menu button: plays the clip a control names once on the audio source of its own object.
#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"

class ButtonClickSoundEffect : public engine::Behaviour {
  public:
    void PlayClip(engine::AudioClip clip);
};

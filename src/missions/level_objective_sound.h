#pragma once
// The objective voice-over: plays once on its own object's audio source when the mission scene starts.
#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"

class LevelObjectiveSound : public engine::Behaviour {
  public:
    engine::AudioClip Clip;

    void Start() override;
};

#pragma once
// The backend of headless runs and machines without sound: it makes no sound. Timing does not live here (see
// Audio), so a silent run reports exactly the play positions a run with a device would.
#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
  public:
    std::string name() const override { return "silent"; }
    void Start(VoiceId, const AudioClip&, bool, float) override {}
    void Stop(VoiceId) override {}
    void Release(VoiceId) override {}
    void SetGain(VoiceId, float) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
};

}  // namespace engine

#pragma once
// Sound through SDL2_mixer's device, mixed by the engine's SoundMixer. One open at a time per process (the
// mixer's device is process-wide). Each voice plays on a mixer channel; the channel's volume carries the
// voice's gain, listener volume included.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
  public:
    /// Opens SDL's audio device. Where that fails (no sound card: SDL picks ALSA and the mixer cannot open
    /// it, and does not fall back by itself), SDL audio starts over on the "dummy" driver with one warning in
    /// the log, so play goes on. Null, with the reason in `error`, when even that fails or a mixer is already
    /// open.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string name() const override;
    /// SDL's audio driver in use: "pulseaudio", "alsa", "dummy" ...
    const std::string& driver() const;
    /// Whether the mixer is producing this voice right now (playing and not paused).
    bool IsSounding(VoiceId voice) const;

    void Start(VoiceId voice, const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;

  private:
    struct State;
    explicit SdlAudioBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine

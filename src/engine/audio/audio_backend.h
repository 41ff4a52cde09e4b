#pragma once
// Where sound goes: the SDL mixer, or nowhere. The play positions and "is playing" that game rules read are
// kept by Audio on the engine's clock, so every backend reports the same timing; a backend only makes (or
// does not make) the sound.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// Names one playing sound for as long as it plays; never reused within one Audio.
using VoiceId = uint32_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// "silent", or "sdl:" and SDL's audio driver ("sdl:pulseaudio", "sdl:dummy").
    virtual std::string name() const = 0;
    /// Starts `clip` from its beginning at `gain` (0..1), repeating it until stopped when `loop`. Starting a
    /// voice that is already sounding starts it over.
    virtual void Start(VoiceId voice, const AudioClip& clip, bool loop, float gain) = 0;
    /// Silences the voice now.
    virtual void Stop(VoiceId voice) = 0;
    /// The voice reached its end on the engine's clock: forget it, but let its last samples play out.
    virtual void Release(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
};

/// The silent backend when `headless`; otherwise the SDL mixer, or the silent backend (after one warning in
/// the log) when no device can be opened, not even on SDL's dummy driver.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace engine

#pragma once
// The audio of one runtime: the clip library, the global listener volume, and every playing voice with its
// play position. Positions run on the engine's unscaled frame time (sound does not slow down with the time
// scale), advanced once per frame after rendering, so "is playing" reads the same on every backend and in
// every headless run. A voice belongs to an AudioSource; the source's volume, mute and loop fields apply at
// the next bookkeeping.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/object/ref.h"

namespace engine {

class AudioSource;

class Audio {
  public:
    /// Starts on the silent backend; the program swaps in a device with UseBackend when it has a window.
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Sound goes to `backend` (the silent one for null) from now on. Meant for start-up: voices already
    /// playing keep their timing but are heard only from their next start.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    AudioClipLibrary& clips() { return clips_; }
    const AudioClipLibrary& clips() const { return clips_; }

    /// 0..1, scales every voice; 1 at start. The game pauses with 0.
    float listenerVolume() const { return listenerVolume_; }
    /// Clamped to 0..1. Changes loudness only, never timing.
    void SetListenerVolume(float volume);

    /// Per-frame bookkeeping, after rendering: advances every voice by the frame's unscaled seconds, ends
    /// those that reached their clip's end (looping ones wrap), and hands changed volumes to the backend.
    void Advance(float unscaledSeconds);

    /// Voices playing or paused.
    size_t voiceCount() const { return voices_.size(); }

  private:
    friend class AudioSource;
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> owner;
        AudioClip clip;
        double position = 0.0;  // seconds into the clip
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
        // What the backend was told, so only changes are sent.
        bool backendLoops = false;
        float backendGain = 0.0f;
    };

    // For AudioSource.
    void Play(AudioSource& owner, const AudioClip& clip);
    void PlayOneShot(AudioSource& owner, const AudioClip& clip, float volumeScale);
    void Stop(const AudioSource& owner);
    void SetPaused(const AudioSource& owner, bool paused);
    bool IsPlaying(const AudioSource& owner) const;
    double TimeOf(const AudioSource& owner) const;

    VoiceId Start(AudioSource& owner, const AudioClip& clip, float volumeScale, bool oneShot);
    float GainOf(const Voice& voice, const AudioSource& owner) const;
    bool LoopsNow(const Voice& voice, const AudioSource& owner) const;

    std::unique_ptr<AudioBackend> backend_;
    AudioClipLibrary clips_;
    std::vector<Voice> voices_;
    float listenerVolume_ = 1.0f;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine

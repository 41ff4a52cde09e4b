#pragma once
// A sound emitter on an object: one clip that Play starts (optionally looping) and any number of one-shots
// laid over it. Its play position and "is playing" run on the engine's clock, identically with or without a
// sound device, because game rules read them. A source on a disabled or inactive object falls silent.
#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"

namespace engine {

class Registry;

class AudioSource : public Behaviour {
  public:
    /// What Play starts.
    AudioClip clip;
    /// Play repeats the clip until Stop. Changing it while playing takes effect at the clip's end.
    bool loop = false;
    /// 0..1 (values outside are clamped when applied), times the listener volume.
    float volume = 1.0f;
    /// Silences the source without stopping it: its time keeps running.
    bool mute = false;
    /// Plays `clip` each time the source becomes active and enabled.
    bool playOnAwake = true;

    /// Starts `clip` from the beginning (stopping the previous play, not the one-shots). Does nothing on a
    /// source that is not active and enabled, or without a clip.
    void Play();
    /// Plays `oneShot` once over whatever the source plays, at volume × `volumeScale`; counts in isPlaying.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    /// Holds everything the source plays where it is; isPlaying reads false until UnPause.
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding (and not paused).
    bool isPlaying() const;
    /// Seconds into `clip` of the current play (wrapping when looping); 0 when stopped.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

/// Registers AudioSource with its data fields and the methods that data may call.
void RegisterAudioClasses(Registry& registry);

}  // namespace engine

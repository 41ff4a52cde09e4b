/*
 * Hands playback over to the runtime's audio engine, passing the source itself along, so the
 * methods here keep no playback state of their own. Enabling may start the clip; disabling and
 * destroying both stop it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"

namespace engine {

void AudioSource::Play() {
    // Stop has no such guard, so OnDisable and OnDestroy can silence the source whatever
    // isActiveAndEnabled reads by then.
    if (!isActiveAndEnabled() || !clip) return;
    runtime().audio().Play(*this, clip);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    // Tests `oneShot`, not `clip`: a source with no clip of its own can still play one.
    if (!isActiveAndEnabled() || !oneShot) return;
    runtime().audio().PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Stop() {
    runtime().audio().Stop(*this);
}

void AudioSource::Pause() {
    runtime().audio().SetPaused(*this, true);
}

void AudioSource::UnPause() {
    runtime().audio().SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    return runtime().audio().IsPlaying(*this);
}

float AudioSource::time() const {
    return static_cast<float>(runtime().audio().TimeOf(*this));
}

void AudioSource::OnEnable() {
    // Without a clip this does nothing, as Play checks for one.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void RegisterAudioClasses(Registry& registry) {
    registry.Class<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine

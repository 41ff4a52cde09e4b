/*
 * Start looks up the audio source once, and Audio_Play does nothing while that reference is empty.
 */
#include "frontend/audio_play.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"

void AudioPlay::Start() {
    myAudioSource = gameObject().FindComponent<engine::AudioSource>();
}

void AudioPlay::Audio_Play() {
    if (engine::AudioSource* source = myAudioSource.get()) source->PlayOneShot(Audio_Clip);
}

/*
 * Finds the object's audio source once in Start and plays clips through it; without one, PlayAudio
 * does nothing.
 */
#include "player/cross_hai_animations.h"

#include "engine/audio/audio_source.h"

void CrossHaiAnimations::Start() {
    AudioSrc = gameObject().FindComponent<engine::AudioSource>();
}

void CrossHaiAnimations::PlayAudio(engine::AudioClip clip) {
    if (engine::AudioSource* source = AudioSrc.get()) source->PlayOneShot(clip);
}

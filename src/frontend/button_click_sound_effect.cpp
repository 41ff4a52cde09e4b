/*
 * Each press looks up the audio source afresh, so no set-up call is needed.
 */
#include "frontend/button_click_sound_effect.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"

void ButtonClickSoundEffect::PlayClip(engine::AudioClip clip) {
    if (auto* source = gameObject().FindComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

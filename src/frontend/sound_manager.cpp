/*
 * Sets or clears the mute flag of the AudioSource on its own object; without such a component both
 * calls do nothing.
 */
#include "frontend/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"

namespace {
void SetMuted(engine::GameObject& object, bool muted) {
    if (auto* source = object.FindComponent<engine::AudioSource>()) source->mute = muted;
}
}  // namespace

void Sound_Manager::Sound_OFF() {
    SetMuted(gameObject(), true);
}
void Sound_Manager::Sound_on() {
    SetMuted(gameObject(), false);
}

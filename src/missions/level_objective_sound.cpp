/*
 * Plays its clip once in Start; without an audio source nothing happens.
 */
#include "missions/level_objective_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"

void LevelObjectiveSound::Start() {
    if (auto* source = gameObject().FindComponent<engine::AudioSource>()) source->PlayOneShot(Clip);
}

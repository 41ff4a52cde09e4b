/*
 * Borrows the player's audio source for the spawn sound; with no player or no source it stays
 * silent.
 */
#include "player/mini_gun_sound_to_play.h"

#include "engine/audio/audio_source.h"
#include "player/player_instance.h"

void MiniGunSoundToPlay::Start() {
    PlayerInstance* player = PlayerInstance::instance.get();
    if (!player) return;
    Source = player->source;
    if (engine::AudioSource* source = Source.get()) source->PlayOneShot(clip, 1.0f);
}

/*
 * Drives the inherited unlock stages each frame and ends them with a delayed, audible win.
 */
#include "missions/level5_manager.h"

#include "engine/audio/audio_source.h"

void Level5Manager::Update() {
    Tick();
}

void Level5Manager::DeclareWin() {
    Invoke("LevelComplete", kWinDelaySeconds);
    if (engine::AudioSource* source = SoundSource.get()) source->PlayOneShot(LevelCompleteSound);
}

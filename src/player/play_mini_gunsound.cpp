/*
 * Sequences the gun's two sounds from press, time held and release. OnClickDown starts the timer
 * that Update adds up, and OnClickUp clears it, so each hold counts from zero.
 */
#include "player/play_mini_gunsound.h"

#include "engine/audio/audio_source.h"
#include "engine/runtime/runtime.h"

namespace {
// A tap shorter than this is a single shot; held longer, the loop joins in.
constexpr float kLoopAfterSeconds = 0.1f;
}  // namespace

void PlayMiniGunsound::OnClickDown() {
    if (!CanShoot) return;
    if (engine::AudioSource* single = MyAudio.get()) single->PlayOneShot(SingleShot);
    StartTimer = true;
}

void PlayMiniGunsound::Update() {
    if (!CanShoot) {
        // Runs every frame while CanShoot is false, which also drops the press: after a refill the
        // button has to go down again.
        OnClickUp();
        return;
    }
    if (!StartTimer) return;
    TotaltimePressed += runtime().clock().deltaTime();
    engine::AudioSource* loop = audio2.get();
    if (TotaltimePressed > kLoopAfterSeconds && loop && !loop->isPlaying()) loop->PlayOneShot(LoopMiniGun);
}

void PlayMiniGunsound::OnClickUp() {
    TotaltimePressed = 0.0f;
    if (engine::AudioSource* loop = audio2.get()) loop->Stop();
    StartTimer = false;
}

#pragma once
// The machine gun's sound: a single shot on every press, then, once the button has been held for a tenth of a
// second, a loop that restarts each time it ends until the release. An empty magazine silences it at once.
#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
}

class PlayMiniGunsound : public engine::Behaviour {
  public:
    /// Plays the single shot, and the loop.
    engine::Ref<engine::AudioSource> MyAudio;
    engine::Ref<engine::AudioSource> audio2;
    engine::AudioClip SingleShot;
    engine::AudioClip LoopMiniGun;
    /// Cleared by the machine gun when its magazine runs dry, set when it is refilled.
    bool CanShoot = true;

    void Update() override;

    /// The fire button went down.
    void OnClickDown();
    /// The fire button went up.
    void OnClickUp();

  private:
    float TotaltimePressed = 0.0f;
    bool StartTimer = false;
};

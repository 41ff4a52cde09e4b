#pragma once
// The scope overlay's answer to the fire button: a kick on every press, a firing loop on a layer of its own
// while the button is held, and a settling clip on release (missile scopes keep their pose on release).
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Animation;
}

class ScopeAnimation : public engine::Behaviour {
  public:
    /// Clip 0 plays on every press, clip 1 is the firing loop.
    std::vector<std::string> ClipNames;
    /// Played on release.
    std::string StopAnim;
    bool isMissile = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayAnimation();
    void StopAnimation();
    /// Plays the audio source on this object, when it has one (an animation event).
    void PlayCaptureSound();

  private:
    engine::Ref<engine::Animation> animation;
};

/*
 * Subscribes to the fire control's static press and release events while enabled, and plays clips
 * on the Animation that Awake found on the same object. Without that component, or without clips,
 * both answers do nothing.
 */
#include "player/scope_animation.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "player/player_controller.h"

namespace {
constexpr int kLoopLayer = 1;
}  // namespace

void ScopeAnimation::Awake() {
    animation = gameObject().FindComponent<engine::Animation>();
}

void ScopeAnimation::OnEnable() {
    PlayerController::OnshootStart.Add(this, &ScopeAnimation::PlayAnimation);
    PlayerController::OnshootEnd.Add(this, &ScopeAnimation::StopAnimation);
}

void ScopeAnimation::OnDisable() {
    PlayerController::OnshootStart.Remove(this, &ScopeAnimation::PlayAnimation);
    PlayerController::OnshootEnd.Remove(this, &ScopeAnimation::StopAnimation);
}

void ScopeAnimation::PlayAnimation() {
    engine::Animation* player = animation.get();
    if (!player || ClipNames.empty()) return;
    player->Play(ClipNames[0]);
    // With a single clip there is only the kick; loop and settling clip both need a second name.
    if (ClipNames.size() < 2) return;
    const std::string& loop = ClipNames[1];
    // A release never ends the loop on a missile scope, so it is stopped here to start afresh on
    // the next press.
    if (isMissile && player->IsPlaying(loop)) player->Stop(loop);
    // On its own layer the loop does not cut off the kick just started on the base layer.
    if (engine::AnimationState* state = player->FindState(loop)) state->layer = kLoopLayer;
    player->Play(loop);
}

void ScopeAnimation::StopAnimation() {
    engine::Animation* player = animation.get();
    if (!player || isMissile || ClipNames.size() < 2) return;
    // Back on the base layer, the loop gives way to the settling clip.
    if (engine::AnimationState* state = player->FindState(ClipNames[1])) state->layer = 0;
    player->Play(StopAnim);
}

void ScopeAnimation::PlayCaptureSound() {
    if (auto* source = gameObject().FindComponent<engine::AudioSource>()) source->Play();
}

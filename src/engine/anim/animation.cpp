/*
 * Keeps a play state for each clip in the public list and drives those states once a frame. Play
 * starts one state and stops the others on its layer; LateUpdate advances the running ones in a
 * fixed order, then sends the events they passed. The list can be replaced from outside, so
 * FindState, Play and LateUpdate go through SyncStates before they use the states.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {

void Animation::SyncStates() {
    // The list counts as unchanged while its address and size stay the same. A clip overwritten in
    // place is not noticed here, which is why AddClip retargets that state itself.
    if (clips.data() == syncedData_ && clips.size() == syncedSize_) return;
    std::vector<Slot> rebuilt;
    rebuilt.reserve(clips.size());
    for (const AnimationClip& listed : clips) {
        auto old = std::find_if(slots_.begin(), slots_.end(),
                                [&](const Slot& slot) { return slot.state.name() == listed.name; });
        if (old == slots_.end()) {
            rebuilt.push_back(Slot{AnimationState(listed), 0});
            continue;
        }
        // The whole slot moves across, so playedAt and with it the order within a layer survive;
        // Retarget then gives the state the clip from the new list.
        rebuilt.push_back(std::move(*old));
        rebuilt.back().state.Retarget(listed);
    }
    slots_ = std::move(rebuilt);
    syncedData_ = clips.data();
    syncedSize_ = clips.size();
}

AnimationState* Animation::FindState(std::string_view name) {
    SyncStates();
    for (Slot& slot : slots_) {
        if (slot.state.name() == name) return &slot.state;
    }
    return nullptr;
}

void Animation::Play(const std::string& name) {
    const std::string& wanted = name.empty() ? clip : name;
    AnimationState* state = FindState(wanted);
    if (!state) {
        spdlog::warn("{}: Animation has no clip '{}'", gameObject().path(), wanted);
        return;
    }
    for (Slot& slot : slots_) {
        if (&slot.state != state && slot.state.layer == state->layer) slot.state.Stop();
    }
    state->Play(gameObject());
    for (Slot& slot : slots_) {
        // A running count rather than a time, so two clips played in the same frame still have a
        // definite order.
        if (&slot.state == state) slot.playedAt = ++plays_;
    }
}

void Animation::Stop() {
    for (Slot& slot : slots_)
        slot.state.Stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = FindState(name)) state->Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& slot) { return slot.state.isPlaying() && slot.state.name() == name; });
}

bool Animation::isPlaying() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.state.isPlaying(); });
}

void Animation::AddClip(AnimationClip added) {
    auto same = std::find_if(clips.begin(), clips.end(),
                             [&](const AnimationClip& c) { return c.name == added.name; });
    if (same == clips.end()) {
        clips.push_back(std::move(added));
        SyncStates();
        return;
    }
    *same = std::move(added);
    SyncStates();
    // Replaced in place, so the list did not move: the state's bindings belong to the old curves.
    if (AnimationState* state = FindState(same->name)) state->Retarget(*same);
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::LateUpdate() {
    SyncStates();
    std::vector<Slot*> playing;
    for (Slot& slot : slots_) {
        if (slot.state.isPlaying()) playing.push_back(&slot);
    }
    if (playing.empty()) return;
    // What is applied last wins. Layer and playedAt pairs (1, 1), (0, 3), (0, 2) run as (0, 2),
    // (0, 3), (1, 1).
    std::sort(playing.begin(), playing.end(), [](const Slot* a, const Slot* b) {
        return a->state.layer != b->state.layer ? a->state.layer < b->state.layer : a->playedAt < b->playedAt;
    });
    const float deltaTime = runtime().clock().deltaTime();
    // Events are gathered from all states and sent after the loop, so a receiver can call Play or
    // change the clips without disturbing the slot pointers being walked.
    fired_.clear();
    for (Slot* slot : playing)
        slot->state.Advance(deltaTime, fired_);
    if (fired_.empty()) return;
    // Copies: a receiver may replace the clip list the events live in.
    std::vector<AnimationEvent> events;
    events.reserve(fired_.size());
    for (const AnimationEvent* event : fired_)
        events.push_back(*event);
    for (const AnimationEvent& event : events)
        SendAnimationEvent(gameObject(), event);
}

}  // namespace engine

/*
 * Picks a state from named parameters each frame, plays its clip, turns parts by computed motions
 * and then sends the clip's events. Setters only store values; LateUpdate reads them, first
 * matching clipStates_ to the clip list, then choosing a state, advancing its clip, running the
 * motions over that pose and calling event methods last. current_ and currentClip_ are indexes
 * with -1 for none, so replaced lists must be dealt with before they are used.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>
#include <glm/gtc/constants.hpp>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

bool UsesTrigger(const AnimatorState& state) {
    return std::any_of(state.conditions.begin(), state.conditions.end(),
                       [](const AnimatorCondition& c) { return c.test == ConditionTest::Trigger; });
}

}  // namespace

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

Animator::Parameter& Animator::GetParameter(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{}).first;
    return it->second;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    GetParameter(parameter).boolValue = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    const Parameter* found = FindParameter(parameter);
    return found && found->boolValue;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    GetParameter(parameter).floatValue = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    const Parameter* found = FindParameter(parameter);
    return found ? found->floatValue : 0.0f;
}

void Animator::SetTrigger(std::string_view parameter) {
    GetParameter(parameter).trigger = true;
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (auto it = parameters_.find(parameter); it != parameters_.end()) it->second.trigger = false;
}

const std::string& Animator::currentState() const {
    static const std::string kNone;
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<size_t>(current_)].name
               : kNone;
}

const AnimationState* Animator::currentClip() const {
    return currentClip_ >= 0 ? &clipStates_[static_cast<size_t>(currentClip_)] : nullptr;
}

// A state without conditions always holds, so it hides the ones after it in the list. Triggers are
// only read here; Enter uses them up.
bool Animator::Holds(const AnimatorState& state) const {
    for (const AnimatorCondition& condition : state.conditions) {
        const Parameter* p = FindParameter(condition.parameter);
        bool holds = false;
        switch (condition.test) {
            case ConditionTest::IsTrue:
                holds = p && p->boolValue;
                break;
            case ConditionTest::IsFalse:
                holds = !p || !p->boolValue;
                break;
            case ConditionTest::Greater:
                holds = (p ? p->floatValue : 0.0f) > condition.threshold;
                break;
            case ConditionTest::Less:
                holds = (p ? p->floatValue : 0.0f) < condition.threshold;
                break;
            case ConditionTest::Trigger:
                holds = p && p->trigger;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Enter(int index) {
    const AnimatorState& state = states[static_cast<size_t>(index)];
    current_ = index;
    // All the triggers this state tests are cleared, while those tested only by other states stay
    // set.
    for (const AnimatorCondition& condition : state.conditions) {
        if (condition.test == ConditionTest::Trigger) ResetTrigger(condition.parameter);
    }
    heldByTrigger_ = UsesTrigger(state);
    if (currentClip_ >= 0) clipStates_[static_cast<size_t>(currentClip_)].Stop();
    currentClip_ = -1;
    if (state.clip.empty()) return;
    // When clips share a name the last one is taken.
    for (size_t i = 0; i < clipStates_.size(); ++i) {
        if (clipStates_[i].name() == state.clip) currentClip_ = static_cast<int>(i);
    }
    if (currentClip_ < 0) {
        spdlog::warn("{}: Animator state '{}' names no clip of this controller ('{}')", gameObject().path(),
                     state.name, state.clip);
        return;
    }
    clipStates_[static_cast<size_t>(currentClip_)].Play(gameObject());
}

// Each AnimationState points into `clips`, so a list with a new address or size makes them stale
// and they are built again.
void Animator::SyncClips() {
    if (clips.data() == syncedData_ && clips.size() == syncedSize_) return;
    clipStates_.clear();
    for (const AnimationClip& listed : clips)
        clipStates_.emplace_back(listed);
    syncedData_ = clips.data();
    syncedSize_ = clips.size();
    // The current state starts its clip again from the new list.
    currentClip_ = -1;
    if (current_ >= 0 && current_ < static_cast<int>(states.size())) Enter(current_);
}

void Animator::OnEnable() {
    // Enabling starts from the state the parameters choose now, as a fresh controller would.
    current_ = -1;
    heldByTrigger_ = false;
    if (currentClip_ >= 0) clipStates_[static_cast<size_t>(currentClip_)].Stop();
    currentClip_ = -1;
}

void Animator::LateUpdate() {
    SyncClips();
    if (current_ >= static_cast<int>(states.size())) {
        current_ = -1;
        currentClip_ = -1;
        heldByTrigger_ = false;
    }
    const float deltaTime = runtime().clock().deltaTime() * std::max(0.0f, speed);
    const AnimationState* playing = currentClip();
    // The hold ends with the clip, or on the next frame if the state plays nothing. A looping clip
    // does not end by itself, so it is held until an earlier state takes over.
    if (heldByTrigger_ && !(playing && playing->isPlaying())) heldByTrigger_ = false;
    // While held at index 2, only states 0 and 1 are tested, so the state's own trigger, set
    // again, waits for the hold to end. When no state matches, the current one goes on.
    const int limit = heldByTrigger_ ? current_ : static_cast<int>(states.size());
    for (int i = 0; i < limit; ++i) {
        const AnimatorState& state = states[static_cast<size_t>(i)];
        if (!Holds(state)) continue;
        // A state entered again through a fresh trigger restarts; otherwise the current one simply goes on.
        if (i != current_ || UsesTrigger(state)) Enter(i);
        break;
    }
    fired_.clear();
    if (currentClip_ >= 0 && current_ >= 0) {
        AnimationState& clip = clipStates_[static_cast<size_t>(currentClip_)];
        // Speeds multiply: controller 2, state 0.5 and a 0.1 s frame give a deltaTime of 0.2 s and
        // 0.1 s of clip time.
        clip.speed = states[static_cast<size_t>(current_)].speed;
        clip.Advance(deltaTime, fired_);
    }
    RunMotions(deltaTime);
    if (fired_.empty()) return;
    // Events are copied because a called method may change `clips`, which the pointers in fired_
    // lead into.
    std::vector<AnimationEvent> events;
    events.reserve(fired_.size());
    for (const AnimationEvent* event : fired_)
        events.push_back(*event);
    for (const AnimationEvent& event : events)
        SendAnimationEvent(gameObject(), event);
}

void Animator::RunMotions(float deltaTime) {
    if (motions.data() != motionsData_ || motions.size() != motionsSize_) {
        motionRuntimes_.assign(motions.size(), MotionRuntime{});
        motionsData_ = motions.data();
        motionsSize_ = motions.size();
    }
    for (size_t i = 0; i < motions.size(); ++i) {
        const ProceduralMotion& motion = motions[i];
        MotionRuntime& state = motionRuntimes_[i];
        // Runs after the clip has posed this frame, so the rest rotation includes that pose.
        if (!state.bound) {
            state.bound = true;
            Transform* part = motion.path.empty() ? &transform() : transform().Find(motion.path);
            if (part) {
                state.part = part;
                state.rest = part->localRotation();
            }
        }
        Transform* part = state.part.get();
        const float axisLength = glm::length(motion.axis);
        // Written as a negated test so that a NaN axis is skipped along with one too short to
        // normalise.
        if (!part || !(axisLength > 1e-6f)) continue;
        const glm::vec3 axis = motion.axis / axisLength;
        const bool on = motion.whileBool.empty() || GetBool(motion.whileBool) == motion.whileValue;
        if (motion.kind == MotionKind::Swing) {
            if (!on) {
                // The rest pose is written once when the gate closes; afterwards the part is left
                // alone, free for clips or other code to turn.
                if (!state.resting) part->SetLocalRotation(state.rest);
                state.resting = true;
                state.cycles = 0.0;
                continue;
            }
            state.resting = false;
            // Cycles add up from frame times, so a change of speed causes no jump. At phase 0,
            // frequency 2 for 0.125 s gives 0.25 cycles, where the sine is 1 and the swing is at
            // full amplitude.
            state.cycles += static_cast<double>(deltaTime) * motion.frequency;
            const double turn =
                2.0 * glm::pi<double>() * std::fmod(state.cycles, 1.0) + glm::radians(motion.phase);
            const float degrees = motion.amplitude * static_cast<float>(std::sin(turn));
            // Built from rest each frame, so rounding does not pile up and any rotation a clip
            // gave the part is replaced.
            part->SetLocalRotation(state.rest * glm::angleAxis(glm::radians(degrees), axis));
            continue;
        }
        if (!on) continue;
        // Kept below a full turn: 350 degrees plus 360 per second for 0.05 s is 368, stored as 8.
        // A negative rate keeps its sign.
        state.angle = std::fmod(state.angle + motion.rate * deltaTime, 360.0f);
        part->SetLocalRotation(state.rest * glm::angleAxis(glm::radians(state.angle), axis));
    }
}

}  // namespace engine

/*
 * Binds a clip's curves to transforms and registered component fields under a root object, writes
 * sampled values to them as play moves on, and reports the events passed. Play and Retarget call
 * Bind, which fills targets_ with one slot per curve, found or not, because Pose pairs slot i with
 * curve i. Advance moves elapsed_, then gives the wrapped time to Pose and the unwrapped span to
 * CollectEvents. Events are only appended to the caller's list; SendAnimationEvent delivers one in
 * a separate call.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// A frame that spans more passes of a short looping clip than this fires only the last ones' events, so a
// huge speed cannot turn one frame into thousands of calls.
constexpr long long kMaxPassesPerAdvance = 8;

// Walks up the base classes, so a curve that names a base class also matches a component derived
// from it.
bool IsOfClass(const ClassInfo* type, const std::string& className) {
    for (; type; type = type->base) {
        if (type->name == className) return true;
    }
    return false;
}

// The first component of `object` (of class `className` when given) that registered `field`.
Component* FindFieldOwner(const GameObject& object, const std::string& className, const std::string& field,
                          const FieldInfo*& info) {
    for (const auto& component : object.components()) {
        const ClassInfo* type = component->classInfo();
        if (!type || (!className.empty() && !IsOfClass(type, className))) continue;
        if (const FieldInfo* found = type->FindField(field)) {
            info = found;
            return component.get();
        }
    }
    return nullptr;
}

// One channel becomes a bare number, more become a list: (1, 0.5, 0, 1) with size 3 gives [1, 0.5,
// 0]. The size must not exceed 4, the channels of a vec4.
Json ToData(const glm::vec4& value, int size) {
    if (size == 1) return value.x;
    Json list = Json::array();
    for (int c = 0; c < size; ++c)
        list.push_back(value[c]);
    return list;
}

}  // namespace

void AnimationState::Play(GameObject& root) {
    Bind(root);
    elapsed_ = 0.0;
    playing_ = true;
    // Makes the next Advance ignore its seconds, pose time 0 and count events at exactly 0 as
    // passed.
    fresh_ = true;
}

// The old clip is not read here, since its list was replaced. With no root left, targets_ stays
// empty and Pose writes nothing.
void AnimationState::Retarget(const AnimationClip& clip) {
    clip_ = &clip;
    name_ = clip.name;
    targets_.clear();
    if (GameObject* root = root_.get()) Bind(*root);
}

void AnimationState::Bind(GameObject& root) {
    root_ = &root;
    targets_.assign(clip_->curves.size(), Target{});
    for (size_t i = 0; i < clip_->curves.size(); ++i) {
        const AnimationCurve& curve = clip_->curves[i];
        Transform* part = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
        // A part that is not there is skipped, as every missing object is.
        if (!part) continue;
        Target& target = targets_[i];
        switch (curve.property) {
            case CurveProperty::LocalPosition:
            case CurveProperty::LocalEulerAngles:
            case CurveProperty::LocalScale:
                target.transform = part;
                break;
            case CurveProperty::Color:
            case CurveProperty::Field:
                target.component = FindFieldOwner(part->gameObject(), curve.component,
                                                  curve.field.empty() ? "color" : curve.field, target.field);
                break;
            case CurveProperty::Alpha: {
                // Without a field name the search tries "alpha" first and then "color"; a curve
                // that names its field gets no second search.
                Component* owner = FindFieldOwner(part->gameObject(), curve.component,
                                                  curve.field.empty() ? "alpha" : curve.field, target.field);
                if (!owner && curve.field.empty()) {
                    owner = FindFieldOwner(part->gameObject(), curve.component, "color", target.field);
                }
                target.component = owner;
                // A list-valued field is a colour whose last channel the curve drives.
                target.alphaOfColor = owner && target.field->encode(owner, root.runtime()).is_array();
                break;
            }
        }
    }
}

void AnimationState::Advance(float seconds, std::vector<const AnimationEvent*>& fired) {
    if (!playing_) return;
    const double from = elapsed_;
    const bool includeFrom = fresh_;
    if (!fresh_) elapsed_ += std::max(0.0, static_cast<double>(seconds) * speed);
    fresh_ = false;
    bool finished = false;
    // With length 1, play at 0.9 and a step of 0.3, the time 1.2 is cut to 1, so the last frame is
    // posed exactly and an event at time 1 still fires.
    if (clip_->wrapMode == WrapMode::Once && elapsed_ >= clip_->length) {
        elapsed_ = std::max(0.0f, clip_->length);
        finished = true;
    }
    Pose(WrapClipTime(*clip_, elapsed_));
    CollectEvents(from, elapsed_, includeFrom, fired);
    if (finished) playing_ = false;
}

void AnimationState::Pose(float clipTime) {
    // Curves edited in place since the last Play are bound again by the next one.
    const size_t count = std::min(targets_.size(), clip_->curves.size());
    for (size_t i = 0; i < count; ++i) {
        const AnimationCurve& curve = clip_->curves[i];
        Target& target = targets_[i];
        const glm::vec4 value = curve.Sample(clipTime);
        if (Transform* part = target.transform.get()) {
            const glm::vec3 v(value);
            if (curve.property == CurveProperty::LocalPosition) part->SetLocalPosition(v);
            if (curve.property == CurveProperty::LocalEulerAngles) part->SetLocalEulerAngles(v);
            if (curve.property == CurveProperty::LocalScale) part->SetLocalScale(v);
            continue;
        }
        Component* component = target.component.get();
        if (!component) continue;
        const Runtime& runtime = component->runtime();
        Json data;
        if (target.alphaOfColor) {
            // The current value is read back and only the last channel changed, so the others are
            // kept: [1, 0.5, 0, 1] with a sample of 0.2 becomes [1, 0.5, 0, 0.2].
            data = target.field->encode(component, runtime);
            if (data.size() >= 4) {
                data[3] = value.x;
            } else {
                data.push_back(value.x);
            }
        } else {
            data = ToData(value, curve.size);
        }
        DecodeContext context(component->runtime());
        context.self = &component->gameObject();
        if (!target.field->decode(component, data, context)) {
            // Logged once: the target is let go until the clip is played again.
            spdlog::warn("clip '{}' cannot set {} on {}: {}", clip_->name, target.field->name,
                         component->gameObject().path(), context.error);
            target.component.reset();
        }
    }
}

// The span is open at its start and closed at its end, so an event on the border of two frames
// fires once: of 0 to 0.5 and 0.5 to 1, the first takes an event at 0.5. includeFrom closes the
// start too, for the first frame after Play, where both ends are 0.
void AnimationState::CollectEvents(double from, double to, bool includeFrom,
                                   std::vector<const AnimationEvent*>& fired) const {
    const std::vector<AnimationEvent>& events = clip_->events;
    if (events.empty()) return;
    const double length = clip_->length;
    auto inWindow = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    const bool repeats =
        length > 0.0 && (clip_->wrapMode == WrapMode::Loop || clip_->wrapMode == WrapMode::PingPong);
    // A clip of length 0 is handled here whatever its mode, which keeps the divisions below from
    // dividing by zero.
    if (!repeats) {
        for (const AnimationEvent& event : events) {
            if (event.time <= length && inWindow(event.time)) fired.push_back(&event);
        }
        return;
    }
    const bool pingPong = clip_->wrapMode == WrapMode::PingPong;
    // Passes are counted from 0 on unwrapped time. With length 2, a move from 3.5 to 6.5 touches
    // passes 1 to 3, and an event at 0.5 fires at 4.5 and 6.5.
    const long long last = static_cast<long long>(std::floor(to / length));
    const long long first =
        std::max({0LL, static_cast<long long>(std::floor(from / length)), last - kMaxPassesPerAdvance + 1});
    const size_t count = events.size();
    for (long long pass = first; pass <= last; ++pass) {
        const bool backward = pingPong && pass % 2 == 1;
        for (size_t j = 0; j < count; ++j) {
            // Backward passes read the list from its end, so events sorted by time are still
            // appended in the order they are passed.
            const AnimationEvent& event = events[backward ? count - 1 - j : j];
            if (event.time > length) continue;
            // At a turn of ping-pong the end that was just reached already fired as the previous pass ended.
            if (pingPong && pass > 0 && (backward ? event.time >= length : event.time <= 0.0f)) continue;
            // Puts the event on the same unwrapped scale as the window: with length 2, an event at
            // 0.5 lies at 2 + 1.5 = 3.5 on the way back in pass 1.
            const double at =
                static_cast<double>(pass) * length + (backward ? length - event.time : event.time);
            if (inWindow(at)) fired.push_back(&event);
        }
    }
}

// Receivers are gathered before any is called, because a called method may add or remove
// components and upset a loop over them.
void SendAnimationEvent(GameObject& target, const AnimationEvent& event) {
    Registry& registry = target.runtime().registry();
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : target.components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && registry.FindMethod(*behaviour, event.function)) receivers.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* behaviour = receiver.get();
        if (!behaviour) continue;
        const MethodInfo* method = registry.FindMethod(*behaviour, event.function);
        if (!event.argument) {
            if (method->takesArgument) {
                spdlog::warn("animation event '{}' on {} has no argument for a method that takes one",
                             event.function, target.path());
                continue;
            }
            method->Invoke(*behaviour, {});
            continue;
        }
        DecodeContext context(target.runtime());
        context.self = &target;
        if (!method->callWithData(*behaviour, *event.argument, context)) {
            spdlog::warn("animation event '{}' on {}: {}", event.function, target.path(), context.error);
        }
    }
}

}  // namespace engine

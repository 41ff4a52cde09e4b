/*
 * Binds the animation types to the string names by which data and calls by name reach them. The
 * enumerations come first, then the records, then the two component classes. Clips, curves and
 * events have no record here, because animation_clip.h declares hand-written codecs for them.
 */
#include "engine/anim/anim_registration.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/reflect/registry.h"

namespace engine {

void RegisterAnimClasses(Registry& registry) {
    // These strings are the spelling data must use. A C++ enumerator can be renamed freely, but
    // changing a string breaks the data that contains it.
    registry.Enum<ConditionTest>("AnimatorConditionTest", {{"isTrue", ConditionTest::IsTrue},
                                                           {"isFalse", ConditionTest::IsFalse},
                                                           {"greater", ConditionTest::Greater},
                                                           {"less", ConditionTest::Less},
                                                           {"trigger", ConditionTest::Trigger}});
    registry.Enum<MotionKind>("MotionKind", {{"swing", MotionKind::Swing}, {"spin", MotionKind::Spin}});
    registry.Record<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("test", &AnimatorCondition::test)
        .Field("threshold", &AnimatorCondition::threshold);
    registry.Record<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("conditions", &AnimatorState::conditions);
    registry.Record<ProceduralMotion>("ProceduralMotion")
        .Field("kind", &ProceduralMotion::kind)
        .Field("path", &ProceduralMotion::path)
        .Field("axis", &ProceduralMotion::axis)
        .Field("amplitude", &ProceduralMotion::amplitude)
        .Field("frequency", &ProceduralMotion::frequency)
        .Field("phase", &ProceduralMotion::phase)
        .Field("rate", &ProceduralMotion::rate)
        .Field("whileBool", &ProceduralMotion::whileBool)
        .Field("whileValue", &ProceduralMotion::whileValue);

    // Stop is overloaded, so a plain member pointer would be ambiguous; the cast picks the version
    // without arguments. Called by name, Stop therefore halts all clips, while stopping a single
    // one is left to C++ callers.
    registry.Class<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", &Animation::Play)
        .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
    // Only fields are registered for this class, no methods.
    registry.Class<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Field("clips", &Animator::clips)
        .Field("states", &Animator::states)
        .Field("motions", &Animator::motions);
}

}  // namespace engine

#pragma once
// Keyframe clips as data: curves that drive the transform or a registered field of a component at or below
// the animated object, and events that call methods by name at a time. Scenes declare them inline on the
// component.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/field_codec.h"

namespace engine {

/// What happens when play passes the clip's end.
enum class WrapMode {
    Once,          // the last frame is shown and the clip stops
    Loop,          // starts again from the beginning
    PingPong,      // plays backwards to the beginning, then forwards again
    ClampForever,  // holds the last frame and keeps playing
};

/// What a curve drives on its target object.
enum class CurveProperty {
    LocalPosition,     // 3 values
    LocalEulerAngles,  // 3 values, degrees, interpolated as numbers (0 to 360 is a whole turn)
    LocalScale,        // 3 values
    Color,             // 3 or 4 values (alpha 1 when left out), set on a registered colour field ("color")
    Alpha,             // 1 value: a registered "alpha" field, or else the alpha of the "color" field
    Field,             // 1 to 4 values, set on any registered numeric or vector field by name
};

enum class Interpolation {
    Linear,
    Smooth,  // eases through the keys without overshooting them
};

struct Keyframe {
    float time = 0.0f;      // seconds from the clip's start
    glm::vec4 value{0.0f};  // the curve's first `size` components
};

struct AnimationCurve {
    /// Child path from the animated object ("Legs/Left"); empty for the object itself.
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    /// Class of the component a Color, Alpha or Field curve sets; empty: the first component with the field.
    std::string component;
    /// The field name; empty means "color" for Color and "alpha" for Alpha.
    std::string field;
    Interpolation interpolation = Interpolation::Linear;
    /// Values per key (1 to 4).
    int size = 3;
    /// In order of time; at least one.
    std::vector<Keyframe> keys;

    /// The value at `time` seconds: the first key's before it, the last key's after it.
    glm::vec4 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip's start
    /// The method called by name on the behaviours of the animated object.
    std::string function;
    /// The optional argument as data, decoded for the receiving method when the event fires; null for none.
    std::shared_ptr<const Json> argument;
};

struct AnimationClip {
    std::string name;
    /// Seconds; in data it defaults to the time of the last key or event.
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    /// In order of time, none after `length`.
    std::vector<AnimationEvent> events;
};

/// The time inside the clip after `elapsed` seconds of play under its wrap mode, in [0, length].
float WrapClipTime(const AnimationClip& clip, double elapsed);

// Clips in data:
//   {"name": "Recoil", "length": 0.3, "wrapMode": "once|loop|pingPong|clampForever",
//    "curves": [{"path": "Barrel", "property": "localPosition|localEulerAngles|localScale|color|alpha|field",
//                "component": "Image", "field": "fillAmount", "interpolation": "linear|smooth",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0, 0, -0.2]}]}],
//    "events": [{"time": 0.1, "function": "PlayCaptureSound", "argument": 1}]}
// A clip list refuses two clips of one name.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Decode(const Json& value, AnimationCurve& out, DecodeContext& context);
    static Json Encode(const AnimationCurve& value, const Runtime& runtime);
};

template <>
struct FieldCodec<AnimationEvent> {
    static bool Decode(const Json& value, AnimationEvent& out, DecodeContext& context);
    static Json Encode(const AnimationEvent& value, const Runtime& runtime);
};

template <>
struct FieldCodec<AnimationClip> {
    static bool Decode(const Json& value, AnimationClip& out, DecodeContext& context);
    static Json Encode(const AnimationClip& value, const Runtime& runtime);
};

template <>
struct FieldCodec<std::vector<AnimationClip>> {
    static bool Decode(const Json& value, std::vector<AnimationClip>& out, DecodeContext& context);
    static Json Encode(const std::vector<AnimationClip>& value, const Runtime& runtime);
};

}  // namespace engine

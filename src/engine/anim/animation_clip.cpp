/*
 * Turns JSON into animation clips and back, and computes curve values and wrapped clip times.
 * Decoding nests: a clip list decodes its clips, and a clip decodes its curves and events, with
 * outer levels putting a name or an index in front of an error from below. The curve, event, clip
 * and list decoders fill a local value and move it to the output only after their checks pass, so
 * a failure leaves the caller's value as it was. Sample depends on one of those checks, that keys
 * are in order of time.
 */
#include "engine/anim/animation_clip.h"
#include "engine/reflect/builtin_codecs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// One table serves both reading and writing, so the two cannot disagree on a spelling. N has to
// equal the number of pairs: a larger N would add entries with an empty name, which an empty
// string in data would then match.
template <class E, size_t N>
using NameTable = std::array<std::pair<std::string_view, E>, N>;

constexpr NameTable<WrapMode, 4> kWrapModes = {{{"once", WrapMode::Once},
                                                {"loop", WrapMode::Loop},
                                                {"pingPong", WrapMode::PingPong},
                                                {"clampForever", WrapMode::ClampForever}}};
constexpr NameTable<CurveProperty, 6> kProperties = {{{"localPosition", CurveProperty::LocalPosition},
                                                      {"localEulerAngles", CurveProperty::LocalEulerAngles},
                                                      {"localScale", CurveProperty::LocalScale},
                                                      {"color", CurveProperty::Color},
                                                      {"alpha", CurveProperty::Alpha},
                                                      {"field", CurveProperty::Field}}};
constexpr NameTable<Interpolation, 2> kInterpolations = {
    {{"linear", Interpolation::Linear}, {"smooth", Interpolation::Smooth}}};

template <class E, size_t N>
bool DecodeName(const Json& value, const NameTable<E, N>& table, E& out, DecodeContext& context) {
    // The choices are collected while searching, so after a failed search the message lists the
    // whole table: expected one of linear, smooth, got "cubic". A value that is not a string ends
    // the same way.
    std::string names;
    for (const auto& [name, item] : table) {
        if (value.is_string() && value.get<std::string>() == name) {
            out = item;
            return true;
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return context.Fail("expected one of " + names + ", got " + value.dump());
}

template <class E, size_t N>
Json EncodeName(const NameTable<E, N>& table, E value) {
    for (const auto& [name, item] : table) {
        if (item == value) return std::string(name);
    }
    // A value without a table entry is written as null, which DecodeName refuses when reading it
    // back. A new enumerator therefore needs an entry here as well.
    return nullptr;
}

// Data records are strict: a misspelt key would otherwise be silently ignored.
bool CheckKeys(const Json& value, std::string_view record, std::initializer_list<std::string_view> known,
               DecodeContext& context) {
    // Finds unknown keys only. Whether a required key is present is left to each decoder, which
    // can then index the value as an object.
    if (!value.is_object()) return context.Fail("expected " + std::string(record) + ", got " + value.dump());
    for (const auto& [key, item] : value.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            return context.Fail(std::string(record) + " has no field '" + key + "'");
        }
    }
    return true;
}

bool DecodeTime(const Json& value, float& out, DecodeContext& context) {
    // The type is tested first, because get would throw on a string or a list.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
        return context.Fail("expected seconds of 0 or more, got " + value.dump());
    }
    out = value.get<float>();
    return true;
}

// A key's value: a number, or a list of 1 to 4 numbers. Returns its size, or 0 after an error.
int DecodeKeyValue(const Json& value, glm::vec4& out, DecodeContext& context) {
    if (value.is_number()) {
        out = glm::vec4(value.get<float>(), 0.0f, 0.0f, 0.0f);
        return 1;
    }
    // Components the list leaves out stay 0, so Sample and Tangent can work on whole vectors
    // whatever the size. A bare 5 and the list [5] give the same key.
    out = glm::vec4(0.0f);
    if (!DecodeFloats(value, &out.x, 1, 4, context)) return 0;
    return static_cast<int>(value.size());
}

bool SizeFits(CurveProperty property, int size) {
    switch (property) {
        case CurveProperty::LocalPosition:
        case CurveProperty::LocalEulerAngles:
        case CurveProperty::LocalScale:
            return size == 3;
        case CurveProperty::Color:
            // Three values pass because the curve decoder adds the alpha after this check.
            return size == 3 || size == 4;
        case CurveProperty::Alpha:
            return size == 1;
        case CurveProperty::Field:
            return size >= 1 && size <= 4;
    }
    return false;
}

glm::vec4 Slope(const std::vector<Keyframe>& keys, size_t from) {
    const float dt = keys[from + 1].time - keys[from].time;
    // Needs a key after `from`. Two keys may share a time to make a jump; the slope is then 0
    // instead of a division by zero, and Tangent becomes flat on both sides of the jump.
    return dt > 0.0f ? (keys[from + 1].value - keys[from].value) / dt : glm::vec4(0.0f);
}

// Flat at the ends and at turning points, the mean slope elsewhere, limited so that the curve between two
// keys stays between their values (the Fritsch-Carlson bound).
glm::vec4 Tangent(const std::vector<Keyframe>& keys, size_t index) {
    if (index == 0 || index + 1 >= keys.size()) return glm::vec4(0.0f);
    const glm::vec4 before = Slope(keys, index - 1);
    const glm::vec4 after = Slope(keys, index);
    glm::vec4 tangent(0.0f);
    for (int c = 0; c < 4; ++c) {
        // Each component is judged alone, so a turning point in x does not flatten y. Slopes 2 and
        // -1 give 0; 2 and 4 give their mean 3, within the limit 6; 1 and 9 have the mean 5, cut
        // to the limit 3.
        if (before[c] * after[c] <= 0.0f) continue;
        const float limit = 3.0f * std::min(std::abs(before[c]), std::abs(after[c]));
        tangent[c] = std::clamp(0.5f * (before[c] + after[c]), -limit, limit);
    }
    return tangent;
}

}  // namespace

glm::vec4 AnimationCurve::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    // These two returns leave only times strictly between the first and last key, so the search
    // below finds neither the first key nor the end of the list, and i - 1 is valid.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it starts the segment, which is therefore never empty.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // With keys at 0, 1, 1 and 2 and a time of 1, the search passes both keys at 1 and gives 3.
    // The segment then starts at the second of them, so a jump shows its later value and span is
    // above 0.
    const size_t i = static_cast<size_t>(next - keys.begin());
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite weights. Tangents are slopes per second, so they are multiplied by span to
    // match s, which runs from 0 to 1. Between two lone keys both tangents are flat: going from 0
    // to 10, s = 0.25 gives h01 = 0.15625 and the value 1.5625, where linear gives 2.5.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * Tangent(keys, i - 1) + h01 * b.value + h11 * span * Tangent(keys, i);
}

float WrapClipTime(const AnimationClip& clip, double elapsed) {
    // The wrapping is done in double and only the result is narrowed, so a long play time does not
    // lose precision within the clip.
    const double length = clip.length;
    // Also keeps a zero length out of the division and fmod below, which would give no usable
    // time.
    if (length <= 0.0 || elapsed <= 0.0) return 0.0f;
    switch (clip.wrapMode) {
        case WrapMode::Once:
        // Both hold the end time here; stopping a finished clip is not decided in this function.
        case WrapMode::ClampForever:
            return static_cast<float>(std::min(elapsed, length));
        case WrapMode::Loop:
            // The end itself wraps to the start: with length 2, an elapsed time of 4 gives 0, not
            // 2.
            return static_cast<float>(std::fmod(elapsed, length));
        case WrapMode::PingPong: {
            // Even passes run forwards, odd ones backwards. With length 2, elapsed 2.5 is pass 1
            // with local 0.5 and gives 1.5; elapsed 4.5 is pass 2 and gives 0.5. At exactly 2 the
            // result is 2, so the turn has no jump.
            const double pass = std::floor(elapsed / length);
            const double local = elapsed - pass * length;
            return static_cast<float>(std::fmod(pass, 2.0) == 0.0 ? local : length - local);
        }
    }
    return 0.0f;
}

bool FieldCodec<AnimationCurve>::Decode(const Json& value, AnimationCurve& out, DecodeContext& context) {
    if (!CheckKeys(value, "a curve", {"path", "property", "component", "field", "interpolation", "keys"},
                   context)) {
        return false;
    }
    AnimationCurve curve;
    // A missing key succeeds and leaves the default; a key of the wrong type fails with its name
    // in front of the message.
    auto text = [&](const char* key, std::string& target) {
        if (!value.contains(key)) return true;
        if (!FieldCodec<std::string>::Decode(value[key], target, context)) {
            context.error = std::string(key) + ": " + context.error;
            return false;
        }
        return true;
    };
    if (!text("path", curve.path) || !text("component", curve.component) || !text("field", curve.field)) {
        return false;
    }
    // Required, although the struct has a default, so a curve cannot end up driving the position
    // by omission.
    if (!value.contains("property")) return context.Fail("a curve needs a property");
    if (!DecodeName(value["property"], kProperties, curve.property, context)) {
        context.error = "property: " + context.error;
        return false;
    }
    if (value.contains("interpolation") &&
        !DecodeName(value["interpolation"], kInterpolations, curve.interpolation, context)) {
        context.error = "interpolation: " + context.error;
        return false;
    }
    if (curve.property == CurveProperty::Field && curve.field.empty()) {
        return context.Fail("a field curve needs the name of its field");
    }
    // Indexing a const Json with a key it lacks is not allowed, hence the pointer that stays null.
    const Json* keys = value.contains("keys") ? &value["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty())
        return context.Fail("keys: expected a list of at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& item = (*keys)[i];
        // Errors are built from the inside out, as in "keys[2]: time: expected seconds of 0 or
        // more, got -1".
        const std::string where = "keys[" + std::to_string(i) + "]: ";
        Keyframe key;
        if (!CheckKeys(item, "a key", {"time", "value"}, context)) return context.Fail(where + context.error);
        if (!item.contains("time") || !item.contains("value"))
            return context.Fail(where + "a key needs a time and a value");
        if (!DecodeTime(item["time"], key.time, context))
            return context.Fail(where + "time: " + context.error);
        const int size = DecodeKeyValue(item["value"], key.value, context);
        if (size == 0) return context.Fail(where + "value: " + context.error);
        // The first key sets the size for the whole curve, replacing the default of 3, and the
        // later keys are held to it.
        if (i == 0) curve.size = size;
        if (size != curve.size)
            return context.Fail(where + "every key of a curve has as many values as the first");
        // Equal times pass, since they make a jump. Going backwards is refused because the binary
        // search in Sample needs sorted keys.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) {
            return context.Fail(where + "keys must be in order of time");
        }
        curve.keys.push_back(key);
    }
    if (!SizeFits(curve.property, curve.size)) {
        return context.Fail("keys: " + std::to_string(curve.size) + " values do not fit the property " +
                            value["property"].get<std::string>());
    }
    // The missing w was decoded as 0, which would make the colour fully transparent. Since this
    // comes after the size check, a curve that mixes keys of 3 and 4 values has already been
    // refused.
    if (curve.property == CurveProperty::Color && curve.size == 3) {
        for (Keyframe& key : curve.keys)
            key.value.w = 1.0f;
        curve.size = 4;
    }
    out = std::move(curve);
    return true;
}

Json FieldCodec<AnimationCurve>::Encode(const AnimationCurve& value, const Runtime&) {
    Json curve = {{"path", value.path},
                  {"property", EncodeName(kProperties, value.property)},
                  {"interpolation", EncodeName(kInterpolations, value.interpolation)}};
    if (!value.component.empty()) curve["component"] = value.component;
    if (!value.field.empty()) curve["field"] = value.field;
    Json keys = Json::array();
    for (const Keyframe& key : value.keys) {
        Json numbers = Json::array();
        for (int c = 0; c < value.size; ++c)
            numbers.push_back(key.value[c]);
        // A single value is written as a bare number, which DecodeKeyValue accepts as well as a
        // list. A colour read with 3 values is written with 4, its alpha included.
        keys.push_back({{"time", key.time}, {"value", value.size == 1 ? numbers[0] : numbers}});
    }
    curve["keys"] = std::move(keys);
    return curve;
}

bool FieldCodec<AnimationEvent>::Decode(const Json& value, AnimationEvent& out, DecodeContext& context) {
    if (!CheckKeys(value, "an event", {"time", "function", "argument"}, context)) return false;
    AnimationEvent event;
    if (!value.contains("time")) return context.Fail("an event needs a time");
    if (!DecodeTime(value["time"], event.time, context)) return context.Fail("time: " + context.error);
    if (!value.contains("function") || !value["function"].is_string() ||
        value["function"].get<std::string>().empty()) {
        return context.Fail("an event needs the name of the function it calls");
    }
    event.function = value["function"].get<std::string>();
    // A null argument in data is no argument.
    if (value.contains("argument") && !value["argument"].is_null()) {
        // Shared and constant, so the copies Animation makes of its events before sending them do
        // not copy the JSON.
        event.argument = std::make_shared<const Json>(value["argument"]);
    }
    out = std::move(event);
    return true;
}

Json FieldCodec<AnimationEvent>::Encode(const AnimationEvent& value, const Runtime&) {
    Json event = {{"time", value.time}, {"function", value.function}};
    if (value.argument) event["argument"] = *value.argument;
    return event;
}

bool FieldCodec<AnimationClip>::Decode(const Json& value, AnimationClip& out, DecodeContext& context) {
    if (!CheckKeys(value, "a clip", {"name", "length", "wrapMode", "curves", "events"}, context))
        return false;
    AnimationClip clip;
    if (!value.contains("name") || !value["name"].is_string() || value["name"].get<std::string>().empty()) {
        return context.Fail("a clip needs a name");
    }
    clip.name = value["name"].get<std::string>();
    // Puts the clip's name and the place in front of whatever context.error holds. Checks made in
    // this function have no message from below, so they clear the error first; otherwise old text
    // would be appended.
    auto fail = [&](const std::string& where) {
        return context.Fail(clip.name + ": " + where + context.error);
    };
    if (value.contains("wrapMode") && !DecodeName(value["wrapMode"], kWrapModes, clip.wrapMode, context)) {
        return fail("wrapMode: ");
    }
    if (value.contains("curves") &&
        !FieldCodec<std::vector<AnimationCurve>>::Decode(value["curves"], clip.curves, context)) {
        return fail("curves");
    }
    if (value.contains("events") &&
        !FieldCodec<std::vector<AnimationEvent>>::Decode(value["events"], clip.events, context)) {
        return fail("events");
    }
    float last = 0.0f;
    // back() is valid because the curve decoder refuses a curve without keys.
    for (const AnimationCurve& curve : clip.curves)
        last = std::max(last, curve.keys.back().time);
    for (size_t i = 0; i < clip.events.size(); ++i) {
        if (i > 0 && clip.events[i].time < clip.events[i - 1].time) {
            context.error.clear();
            return fail("events[" + std::to_string(i) + "]: events must be in order of time");
        }
        last = std::max(last, clip.events[i].time);
    }
    // With the last key at 0.3 and the last event at 0.5, the length is 0.5 unless the data gives
    // one.
    clip.length = last;
    if (value.contains("length")) {
        if (!DecodeTime(value["length"], clip.length, context)) return fail("length: ");
        // The events are known to be in order by now, so testing the last one covers them all.
        // Keys may lie beyond a given length; events may not.
        if (!clip.events.empty() && clip.events.back().time > clip.length) {
            context.error.clear();
            return fail("an event comes after the clip's end");
        }
    }
    out = std::move(clip);
    return true;
}

Json FieldCodec<AnimationClip>::Encode(const AnimationClip& value, const Runtime& runtime) {
    // The length is written even when it was derived from keys and events, so reading the clip
    // back does not depend on deriving it again.
    return {{"name", value.name},
            {"length", value.length},
            {"wrapMode", EncodeName(kWrapModes, value.wrapMode)},
            {"curves", FieldCodec<std::vector<AnimationCurve>>::Encode(value.curves, runtime)},
            {"events", FieldCodec<std::vector<AnimationEvent>>::Encode(value.events, runtime)}};
}

bool FieldCodec<std::vector<AnimationClip>>::Decode(const Json& value, std::vector<AnimationClip>& out,
                                                    DecodeContext& context) {
    if (!value.is_array()) return context.Fail("expected a list of clips, got " + value.dump());
    std::vector<AnimationClip> clips(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!FieldCodec<AnimationClip>::Decode(value[i], clips[i], context)) {
            context.error = "[" + std::to_string(i) + "]: " + context.error;
            return false;
        }
        // Compares with the clips already decoded. Animation finds its states by name and takes
        // the first match, so a second clip of the same name could not be reached.
        for (size_t j = 0; j < i; ++j) {
            if (clips[j].name == clips[i].name) {
                return context.Fail("[" + std::to_string(i) + "]: a second clip named '" + clips[i].name +
                                    "'");
            }
        }
    }
    out = std::move(clips);
    return true;
}

Json FieldCodec<std::vector<AnimationClip>>::Encode(const std::vector<AnimationClip>& value,
                                                    const Runtime& runtime) {
    // Starts as an array so that an empty list is written as [], which Decode accepts, and not as
    // null, which it refuses.
    Json clips = Json::array();
    for (const AnimationClip& clip : value)
        clips.push_back(FieldCodec<AnimationClip>::Encode(clip, runtime));
    return clips;
}

}  // namespace engine

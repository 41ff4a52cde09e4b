// Clips as data: curve sampling, wrap modes, and what the data format accepts and refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::DecodeContext;
using engine::FieldCodec;
using engine::Interpolation;
using engine::Json;
using engine::Keyframe;
using engine::WrapMode;

// Builds a curve of single values straight in memory, without the decoder and its checks. Each
// value goes into x with the other three left at zero, which is why the tests read Sample(...).x.
// Keys are stored in the order given, so callers must pass them in order of time.
AnimationCurve ScalarCurve(Interpolation interpolation, std::vector<std::pair<float, float>> keys) {
    AnimationCurve curve;
    curve.property = engine::CurveProperty::Field;
    curve.field = "value";
    curve.size = 1;
    curve.interpolation = interpolation;
    for (const auto& [time, value] : keys)
        curve.keys.push_back(Keyframe{time, glm::vec4(value, 0, 0, 0)});
    return curve;
}

TEST(AnimationCurve, SamplesBetweenKeysAndHoldsTheEndsOutsideThem) {
    const std::vector<std::pair<float, float>> ramp = {{0.0f, 0.0f}, {1.0f, 10.0f}};
    // Two keys at one time make a step: from that time on the later key holds.
    const std::vector<std::pair<float, float>> step = {
        {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}};
    struct Case {
        Interpolation interpolation;
        std::vector<std::pair<float, float>> keys;
        float time;
        float expected;
    };
    // The smooth rows follow from the formula on a ramp of 10: at 0.25 it gives 10 * (0.1875 -
    // 0.03125) = 1.5625, and 0.75 mirrors it at 8.4375. A time before the first key takes the
    // first value, so a lone key at 0.5 already answers 7 at time 0.
    const Case cases[] = {
        {Interpolation::Linear, ramp, -1.0f, 0.0f},
        {Interpolation::Linear, ramp, 0.25f, 2.5f},
        {Interpolation::Linear, ramp, 1.0f, 10.0f},
        {Interpolation::Linear, ramp, 3.0f, 10.0f},
        // Smooth between two keys is an ease-in-out: 3s² - 2s³.
        {Interpolation::Smooth, ramp, 0.25f, 1.5625f},
        {Interpolation::Smooth, ramp, 0.5f, 5.0f},
        {Interpolation::Smooth, ramp, 0.75f, 8.4375f},
        {Interpolation::Linear, step, 0.999f, 0.0f},
        {Interpolation::Linear, step, 1.0f, 5.0f},
        {Interpolation::Smooth, step, 1.5f, 5.0f},
        {Interpolation::Linear, {{0.5f, 7.0f}}, 0.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("time " + std::to_string(c.time));
        EXPECT_NEAR(ScalarCurve(c.interpolation, c.keys).Sample(c.time).x, c.expected, 1e-4f);
    }
}

TEST(AnimationCurve, SmoothStaysBetweenTheValuesOfTheKeysAroundIt) {
    // A steep rise then a gentle one, and a peak: a plain spline would bulge past 10 in both.
    for (const auto& keys : {std::vector<std::pair<float, float>>{{0, 0}, {1, 10}, {3, 12}},
                             std::vector<std::pair<float, float>>{{0, 0}, {1, 10}, {2, 0}}}) {
        const AnimationCurve curve = ScalarCurve(Interpolation::Smooth, keys);
        // Takes each pair of neighbouring keys in turn, so the bounds are those of the segment
        // itself and not of the whole curve. The first curve must stay within 0 to 10 and then
        // within 10 to 12.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const auto [t0, v0] = keys[i];
            const auto [t1, v1] = keys[i + 1];
            // Adding 0.01 again and again gathers rounding error, so the walk may stop just short
            // of t1. The key at time 1 therefore gets its own check after the loop.
            for (float t = t0; t <= t1; t += 0.01f) {
                const float value = curve.Sample(t).x;
                // The smaller value may be at either end, as the second curve falls from 10 back
                // to 0. The small margin is for float rounding only.
                EXPECT_GE(value, std::min(v0, v1) - 1e-4f) << "at " << t;
                EXPECT_LE(value, std::max(v0, v1) + 1e-4f) << "at " << t;
            }
        }
        EXPECT_NEAR(curve.Sample(1.0f).x, 10.0f, 1e-5f);
    }
}

TEST(AnimationClip, WrapModesMapPlayTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float length;
        double elapsed;
        float expected;
    };
    // A ping-pong pass over 2 seconds repeats every 4: 2.5 is on the way back at 4 - 2.5 = 1.5,
    // and 4.5 is 0.5 into the next round. A loop at an exact multiple of its length is at 0, not
    // at the end. A clip of length 0 maps to 0 in both repeating modes.
    const Case cases[] = {
        {WrapMode::Once, 2.0f, 0.5, 0.5f},          {WrapMode::Once, 2.0f, 3.0, 2.0f},
        {WrapMode::ClampForever, 2.0f, 10.0, 2.0f}, {WrapMode::Loop, 2.0f, 2.5, 0.5f},
        {WrapMode::Loop, 2.0f, 4.0, 0.0f},          {WrapMode::PingPong, 2.0f, 1.5, 1.5f},
        {WrapMode::PingPong, 2.0f, 2.5, 1.5f},      {WrapMode::PingPong, 2.0f, 4.5, 0.5f},
        {WrapMode::Loop, 0.0f, 3.0, 0.0f},          {WrapMode::PingPong, 0.0f, 3.0, 0.0f},
    };
    for (const Case& c : cases) {
        // No curves or events are needed, because the wrapped time depends on just the length and
        // the mode.
        AnimationClip clip;
        clip.length = c.length;
        clip.wrapMode = c.mode;
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.elapsed));
        EXPECT_NEAR(engine::WrapClipTime(clip, c.elapsed), c.expected, 1e-6f);
    }
}

// Decoding and encoding both need a runtime, so each test gets a fresh one.
class ClipData : public ::testing::Test {
  protected:
    // Uses a new context for each call, so an error from an earlier decode cannot show up in a
    // later one. The error text is copied out on success too, so callers go by the returned flag.
    bool Decode(const Json& data, std::vector<AnimationClip>& clips, std::string& error) {
        DecodeContext context(runtime);
        const bool ok = FieldCodec<std::vector<AnimationClip>>::Decode(data, clips, context);
        error = context.error;
        return ok;
    }
    engine::Runtime runtime;
};

TEST_F(ClipData, ReadsAClipWithItsDefaultsAndWritesItBackTheSame) {
    // Leaves out the length, the alpha of the colour and the argument of the second event, which
    // decoding has to fill in or keep empty. The last curve gives its value as a bare number
    // instead of a list.
    const Json data = Json::parse(R"([{
        "name": "Pulse", "wrapMode": "pingPong",
        "curves": [
            {"path": "Icon", "property": "localScale", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.4, "value": [1.2, 1.2, 1]}]},
            {"property": "color", "component": "Image", "keys": [{"time": 0, "value": [1, 0, 0]}]},
            {"property": "field", "field": "fillAmount", "keys": [{"time": 0.2, "value": 0.5}]}],
        "events": [{"time": 0.1, "function": "PlayAudio", "argument": "sfx:click"}, {"time": 0.6, "function": "Done"}]
    }])");
    std::vector<AnimationClip> clips;
    std::string error;
    ASSERT_TRUE(Decode(data, clips, error)) << error;
    ASSERT_EQ(clips.size(), 1u);
    const AnimationClip& clip = clips[0];
    EXPECT_EQ(clip.wrapMode, WrapMode::PingPong);
    // With no length given the clip lasts to its last key or event.
    EXPECT_FLOAT_EQ(clip.length, 0.6f);
    ASSERT_EQ(clip.curves.size(), 3u);
    EXPECT_EQ(clip.curves[0].interpolation, Interpolation::Smooth);
    // The data gives three numbers, but a colour curve is widened to four when it is read.
    EXPECT_EQ(clip.curves[1].size, 4);
    EXPECT_EQ(clip.curves[1].keys[0].value, glm::vec4(1, 0, 0, 1)) << "a colour without alpha is opaque";
    EXPECT_EQ(clip.curves[2].size, 1);
    EXPECT_FLOAT_EQ(clip.curves[2].keys[0].value.x, 0.5f);
    ASSERT_TRUE(clip.events[0].argument);
    EXPECT_EQ(*clip.events[0].argument, Json("sfx:click"));
    // A missing argument stays distinct from a given one, because an event without an argument
    // calls its function differently from one that carries a value.
    EXPECT_FALSE(clip.events[1].argument);

    const Json written = FieldCodec<std::vector<AnimationClip>>::Encode(clips, runtime);
    std::vector<AnimationClip> again;
    ASSERT_TRUE(Decode(written, again, error)) << error << "\n" << written.dump();
    // Compares the two encodings with each other and not with the source text, which lacks the
    // length and alpha that decoding filled in. Whatever the first writing lost or changed on the
    // way back would show as a difference.
    EXPECT_EQ(FieldCodec<std::vector<AnimationClip>>::Encode(again, runtime), written);
}

TEST_F(ClipData, RefusesClipsThatCannotPlayAsWritten) {
    // A valid key by itself, which becomes wrong through its place: after a key at time 1 it
    // breaks the order of time, and after a key with one value it brings three.
    const std::string key = R"({"time": 0, "value": [0, 0, 0]})";
    struct Case {
        std::string data;
        std::string error;
    };
    // Each row breaks one rule and is otherwise well formed, so the refusal can be pinned to that
    // rule. The expected text is just a fragment of the message, often with the path to the faulty
    // curve, key or event.
    const Case cases[] = {
        {R"([{"length": 1}])", "a clip needs a name"},
        {R"([{"name": "A"}, {"name": "A"}])", "a second clip named 'A'"},
        {R"([{"name": "A", "wrap": "loop"}])", "a clip has no field 'wrap'"},
        {R"([{"name": "A", "wrapMode": "bounce"}])", "A: wrapMode: expected one of once, loop, pingPong"},
        {R"([{"name": "A", "curves": [{"property": "localPosition", "keys": []}]}])",
         "A: curves[0]: keys: expected"},
        {R"([{"name": "A", "curves": [{"property": "position", "keys": [)" + key + "]}]}]",
         "property: expected one of"},
        {R"([{"name": "A", "curves": [{"property": "localScale", "keys": [{"time": 0, "value": 2}]}]}])",
         "1 values do not fit the property localScale"},
        {R"([{"name": "A", "curves": [{"property": "field", "keys": [{"time": 0, "value": 2}]}]}])",
         "a field curve needs the name of its field"},
        {R"([{"name": "A", "curves": [{"property": "localPosition", "keys": [{"time": 1, "value": [0, 0, 0]}, )" +
             key + "]}]}]",
         "keys[1]: keys must be in order of time"},
        {R"([{"name": "A", "curves": [{"property": "field", "field": "f", "keys": [{"time": 0, "value": 1}, )" +
             key + "]}]}]",
         "keys[1]: every key of a curve has as many values as the first"},
        {R"([{"name": "A", "curves": [{"property": "localPosition", "keys": [{"time": -1, "value": [0, 0, 0]}]}]}])",
         "keys[0]: time: expected seconds of 0 or more"},
        {R"([{"name": "A", "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0], "ease": 1}]}]}])",
         "keys[0]: a key has no field 'ease'"},
        {R"([{"name": "A", "events": [{"time": 0.5}]}])", "an event needs the name of the function"},
        {R"([{"name": "A", "events": [{"time": 0.5, "function": "B"}, {"time": 0.2, "function": "C"}]}])",
         "events[1]: events must be in order of time"},
        {R"([{"name": "A", "length": 0.3, "events": [{"time": 0.5, "function": "B"}]}])",
         "an event comes after the clip's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::vector<AnimationClip> clips;
        std::string error;
        EXPECT_FALSE(Decode(Json::parse(c.data), clips, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // In the row with two clips named A the first one is good by itself, yet it must not be
        // left in the list when the second is refused.
        EXPECT_TRUE(clips.empty()) << "a refused list leaves the field as it was";
    }
}

}  // namespace

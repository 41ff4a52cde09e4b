// The animation controller: states chosen by parameters and triggers, the playback speed over clips and
// procedural motions, gates on bool parameters, and the paused clock.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Json;

// An eighth of a second is exact in binary floating point, so frame times add up without rounding:
// four frames are exactly 0.5 s and eight exactly 1 s. The tests below count frames to a clip's
// end on that basis.
constexpr float kFrame = 0.125f;

class AnimatorTest : public ::testing::Test {
  protected:
    // The children's names are the paths that the motions in the tests look up, so renaming a part
    // here means changing the JSON as well. The runtime owns the objects; the fixture only points
    // at them.
    AnimatorTest() {
        soldier = &runtime.CreateObject("Soldier");
        leftLeg = &runtime.CreateObject("LegL", &soldier->transform());
        rightLeg = &runtime.CreateObject("LegR", &soldier->transform());
        rotor = &runtime.CreateObject("Rotor", &soldier->transform());
        animator = &soldier->AddComponent<Animator>();
    }
    // Through the registry, as scene data sets them.
    void Set(const std::string& field, const std::string& text) {
        engine::DecodeContext context(runtime);
        context.self = soldier;
        // A failed ASSERT returns from this helper alone, so the calling test is marked failed but
        // still runs on with the field not set as asked.
        ASSERT_TRUE(animator->classInfo()->FindField(field)->decode(animator, Json::parse(text), context))
            << field << ": " << context.error;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(kFrame);
    }
    // Degrees between a part's rotation and `expected`, precise at the hundredths a paused clock leaves.
    static float Off(const GameObject* part, const glm::quat& expected) {
        // The turn left over once the expected rotation is undone. Its vector part has length
        // sin(angle/2) and w is cos(angle/2), so a 10° error gives atan2(sin 5°, cos 5°) doubled.
        // The absolute value is there because q and -q are the same rotation, and without it a
        // tiny error could read as nearly 360°. An arc cosine of w would lose the small angles.
        const glm::quat d = glm::inverse(expected) * part->transform().localRotation();
        return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
    }
    static glm::quat About(const glm::vec3& axis, float degrees) {
        return glm::angleAxis(glm::radians(degrees), axis);
    }

    engine::Runtime runtime;
    GameObject* soldier = nullptr;
    GameObject* leftLeg = nullptr;
    GameObject* rightLeg = nullptr;
    GameObject* rotor = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TheFirstStateWhoseConditionsHoldPlaysAndATriggerHoldsItsStateToTheClipsEnd) {
    // Each clip holds the object at an x of its own, so the position tells which clip was applied,
    // apart from the state's name. Only "hit" does not loop, and its 0.5 s is four frames.
    Set("clips", R"([
        {"name": "hit", "length": 0.5, "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [3, 0, 0]}]}]},
        {"name": "shoot", "wrapMode": "loop", "length": 1,
         "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [2, 0, 0]}]}]},
        {"name": "walk", "wrapMode": "loop", "length": 1,
         "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [1, 0, 0]}]}]}])");
    // Order is priority: a state is taken only if none above it holds. Walk has no conditions, so
    // it is the fallback and must stay last. Run and Walk share a clip, which is why both show x1.
    Set("states", R"([
        {"name": "Hit", "clip": "hit", "conditions": [{"parameter": "Hit", "test": "trigger"}]},
        {"name": "Shoot", "clip": "shoot", "conditions": [{"parameter": "Fire", "test": "isTrue"}]},
        {"name": "Run", "clip": "walk", "speed": 2, "conditions": [{"parameter": "Speed", "test": "greater", "threshold": 0.5}]},
        {"name": "Walk", "clip": "walk"}])");
    std::vector<std::string> seen;
    // Runs the frames first and then notes the state and x, so a parameter set before a step shows
    // in that step's entry. The cast loses nothing, as the clips hold whole numbers.
    auto step = [&](int frames) {
        Frames(frames);
        seen.push_back(animator->currentState() + " x" +
                       std::to_string(static_cast<int>(soldier->transform().localPosition().x)));
    };
    step(1);
    animator->SetFloat("Speed", 1.0f);
    step(1);
    // Speed is still 1 here, so Run's condition holds too, and Shoot wins by standing above it.
    animator->SetBool("Fire", true);
    step(1);
    animator->SetTrigger("Hit");
    step(1);
    // Nothing else holds now, and the states below would take over, but the hit plays to its end first.
    animator->SetBool("Fire", false);
    animator->SetFloat("Speed", 0.0f);
    // The frame before this one entered Hit at time 0. These four bring it to 0.5 s, where it
    // still shows, and the single frame after them falls through to Walk.
    step(4);
    step(1);
    // Walk in the step before shows that the first trigger was used up by its hit. A second one
    // has to be set to play it again.
    animator->SetTrigger("Hit");
    step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Walk x1", "Run x1", "Shoot x2", "Hit x3", "Hit x3", "Walk x1",
                                              "Hit x3"}));
    EXPECT_FALSE(animator->GetBool("Fire"));
    // Reading a parameter that was never set gives zero or false and is no error.
    EXPECT_EQ(animator->GetFloat("Unset"), 0.0f);
    EXPECT_FALSE(animator->GetBool("Unset"));
}

TEST_F(AnimatorTest, PlaybackSpeedScalesTheStatesClip) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        float z;
    };
    // Three frames: the first shows time 0, then two of 1/8 s at the combined rate, on a clip going 8 units a
    // second.
    const Case cases[] = {{1, 1, 2}, {2, 1, 4}, {2, 0.5f, 2}, {0, 1, 0}, {-1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animatorSpeed) + " x " + std::to_string(c.stateSpeed));
        // A new runtime for each case, so the clip starts from time 0 and no earlier case's
        // position carries over.
        engine::Runtime fresh;
        GameObject& object = fresh.CreateObject("Walker");
        Animator& walker = object.AddComponent<Animator>();
        engine::DecodeContext context(fresh);
        const engine::ClassInfo* type = walker.classInfo();
        ASSERT_TRUE(type->FindField("clips")->decode(&walker,
                                                     Json::parse(R"([{"name": "walk", "wrapMode": "loop",
            "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 8]}]}]}])"),
                                                     context));
        // With no conditions the state always holds, so it is entered on the first frame.
        walker.states.push_back(engine::AnimatorState{"Walk", "walk", c.stateSpeed, {}});
        walker.speed = c.animatorSpeed;
        for (int i = 0; i < 3; ++i)
            fresh.Frame(kFrame);
        // Speeds 2 and 0.5 multiply to 1, so two frames give 0.25 s and z = 2; 2 and 1 give 0.5 s
        // and z = 4. A speed of -1 stays at the start: running backwards through the loop would
        // wrap to 0.75 s and show 6.
        EXPECT_NEAR(object.transform().localPosition().z, c.z, 1e-4f);
    }
}

TEST_F(AnimatorTest, ProceduralMotionsRunAtTheirRateTimesThePlaybackSpeed) {
    struct Case {
        float speed;
        float spin;
        float swing;
    };
    // One second: a 45 °/s rotor, and legs swinging 30° either way at a quarter swing a second.
    const Case cases[] = {{1.0f, 45.0f, 30.0f}, {2.0f, 90.0f, 0.0f}, {0.5f, 22.5f, 21.2132f}};
    const glm::vec3 x(1, 0, 0);
    const glm::vec3 y(0, 1, 0);
    const glm::quat legRest = About(glm::vec3(0, 0, 1), 10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        engine::Runtime fresh;
        GameObject& body = fresh.CreateObject("Soldier");
        GameObject& left = fresh.CreateObject("LegL", &body.transform());
        GameObject& right = fresh.CreateObject("LegR", &body.transform());
        GameObject& blades = fresh.CreateObject("Rotor", &body.transform());
        // A rest pose that is not the identity, set before the animator is added, tells a swing
        // applied on top of the rest from one that overwrites it.
        left.transform().SetLocalRotation(legRest);
        Animator& walker = body.AddComponent<Animator>();
        engine::DecodeContext context(fresh);
        context.self = &body;
        // LegR's axis has length 2 yet must swing by the same angle as a unit axis, so length
        // carries no meaning. The path "Missing" matches no child, and neither the decoding nor
        // the frames may fail over it.
        ASSERT_TRUE(walker.classInfo()->FindField("motions")->decode(&walker, Json::parse(R"([
            {"kind": "swing", "path": "LegL", "axis": [1, 0, 0], "amplitude": 30, "frequency": 0.25},
            {"kind": "swing", "path": "LegR", "axis": [2, 0, 0], "amplitude": 30, "frequency": 0.25, "phase": 180},
            {"kind": "spin", "path": "Rotor", "axis": [0, 1, 0], "rate": 45},
            {"kind": "spin", "path": "Missing", "rate": 45}])"),
                                                                     context))
            << context.error;
        walker.speed = c.speed;
        // Eight frames make a full second of motion, the first frame included, unlike a state's
        // clip, which shows time 0 on its first. The swing is 30° × sin(90° × speed): 30° at speed
        // 1, 0° at 2, and 30° × sin 45° = 21.2132° at 0.5.
        for (int i = 0; i < 8; ++i)
            fresh.Frame(kFrame);
        EXPECT_LT(Off(&blades, About(y, c.spin)), 0.01f);
        EXPECT_LT(Off(&left, legRest * About(x, c.swing)), 0.01f)
            << "the swing turns the leg from where it stood";
        EXPECT_LT(Off(&right, About(x, -c.swing)), 0.01f) << "half a swing apart, the legs go opposite ways";
    }
}

TEST_F(AnimatorTest, BoolParametersGateMotionsAndAPausedClockFreezesThem) {
    // The leg runs while Fire is false. The rotor gives no whileValue and so waits for Engine to
    // be true.
    Set("motions", R"([
        {"kind": "swing", "path": "LegL", "amplitude": 30, "frequency": 0.25, "whileBool": "Fire", "whileValue": false},
        {"kind": "spin", "path": "Rotor", "axis": [0, 1, 0], "rate": 45, "whileBool": "Engine"}])");
    const glm::vec3 y(0, 1, 0);
    Frames(2);
    // After 0.25 s the swing is a sixteenth of a cycle in, about 11.5°, well clear of the 1°
    // limit.
    EXPECT_GT(Off(leftLeg, glm::quat(1, 0, 0, 0)), 1.0f) << "walks while not firing";
    EXPECT_LT(Off(rotor, glm::quat(1, 0, 0, 0)), 1e-4f) << "an unset bool reads false";

    animator->SetBool("Fire", true);
    animator->SetBool("Engine", true);
    Frames(2);
    EXPECT_LT(Off(leftLeg, glm::quat(1, 0, 0, 0)), 1e-4f) << "firing stands the leg back at rest";
    // Only the two frames since Engine was set count: 45 °/s × 0.25 s = 11.25°. Time spent gated
    // off is not made up.
    EXPECT_LT(Off(rotor, About(y, 11.25f)), 0.01f);

    runtime.clock().SetTimeScale(0.00001f);
    animator->SetBool("Fire", false);
    // These 100 frames are 12.5 s of real time but 0.000125 s of scaled time, which turns the
    // rotor by about 0.006°, inside the limit. The leg's gate has just opened again, and it must
    // start from rest, not from the angle it had reached before firing.
    Frames(100);
    EXPECT_LT(Off(rotor, About(y, 11.25f)), 0.01f);
    EXPECT_LT(Off(leftLeg, glm::quat(1, 0, 0, 0)), 0.01f);
    runtime.clock().SetTimeScale(1.0f);
    animator->SetBool("Engine", false);
    // Were the gate ignored, these four frames at full speed would add 22.5°. A closed gate leaves
    // a spin where it is, whereas it puts a swing back at rest.
    Frames(4);
    EXPECT_LT(Off(rotor, About(y, 11.25f)), 0.05f) << "a gated-off rotor holds its angle";
}

}  // namespace

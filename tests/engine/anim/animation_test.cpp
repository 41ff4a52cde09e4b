// The animation player: wrap modes and events over real frames, restart and pause, layers, colour and alpha
// through registered fields, event arguments, and clips declared in a scene file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/animation.h"
#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::Behaviour;
using engine::GameObject;
using engine::Json;

// Exact in binary, so play times land on key and event times without rounding.
constexpr float kFrame = 0.125f;

// Keeps a log of the calls that animation events make, each stamped with the frame it came in, so
// "Middle@5" means the fifth frame of that runtime. Comparing the whole list checks order, timing
// and missing or repeated calls at once.
class Probe : public Behaviour {
  public:
    void Begin() { Record("Begin"); }
    void Middle() { Record("Middle"); }
    void End() { Record("End"); }
    // This method and Count take different argument types, so a number sent to Say or a missing
    // argument for Count can be told apart from a proper call.
    void Say(std::string text) { Record("Say:" + text); }
    void Count(int n) { Record("Count:" + std::to_string(n)); }
    std::vector<std::string> calls;

  private:
    void Record(const std::string& what) {
        calls.push_back(what + "@" + std::to_string(runtime().clock().frameCount()));
    }
};

// Has a colour but no alpha field, so an alpha curve aimed at it has to fall back on the colour's
// fourth value.
class Tint : public Behaviour {
  public:
    glm::vec4 color{1.0f};
    float fill = 0.0f;
};

// Has both an alpha field and a colour, to show which of the two an alpha curve picks.
class Fader : public Behaviour {
  public:
    float alpha = 1.0f;
    glm::vec4 color{1.0f};
};

class AnimationTest : public ::testing::Test {
  protected:
    // Event functions and curve fields are found by the names registered here, so a member left
    // out could not be reached from clip data. The probe sits beside the animation on the turret,
    // as events go to the animated object, while the barrel is a child that curves address by its
    // path.
    AnimationTest() {
        auto& registry = runtime.registry();
        registry.Class<Probe>("Probe")
            .Method("Begin", &Probe::Begin)
            .Method("Middle", &Probe::Middle)
            .Method("End", &Probe::End)
            .Method("Say", &Probe::Say)
            .Method("Count", &Probe::Count);
        registry.Class<Tint>("Tint").Field("color", &Tint::color).Field("fill", &Tint::fill);
        registry.Class<Fader>("Fader").Field("alpha", &Fader::alpha).Field("color", &Fader::color);
        turret = &runtime.CreateObject("Turret");
        barrel = &runtime.CreateObject("Barrel", &turret->transform());
        probe = &turret->AddComponent<Probe>();
        animation = &turret->AddComponent<Animation>();
    }

    // Reads clips through the same decoder that scene data uses. A bad text fails the test but
    // still returns, because gtest's ASSERT macros work only in functions that return void.
    std::vector<AnimationClip> Clips(const std::string& text) {
        engine::DecodeContext context(runtime);
        std::vector<AnimationClip> clips;
        EXPECT_TRUE(engine::FieldCodec<std::vector<AnimationClip>>::Decode(Json::parse(text), clips, context))
            << context.error;
        return clips;
    }
    // Each frame is 1/8 second, and the first one after Play shows time 0. So n frames at normal
    // speed show the pose at (n - 1) / 8 seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(kFrame);
    }
    float TurretZ() const { return turret->transform().localPosition().z; }

    engine::Runtime runtime;
    GameObject* turret = nullptr;
    GameObject* barrel = nullptr;
    Probe* probe = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, EventsFireOncePerPassAndThePoseFollowsTheWrapMode) {
    struct Case {
        std::string wrapMode;
        std::vector<std::string> calls;
        float z;
        bool playing;
    };
    // 14 frames of 1/8 s: play time 13/8 s, in the second pass of a 1 s clip. The first frame shows time 0.
    const Case cases[] = {
        {"once", {"Begin@1", "Middle@5", "End@9"}, 10.0f, false},
        {"loop", {"Begin@1", "Middle@5", "End@9", "Begin@9", "Middle@13"}, 6.25f, true},
        // At the turn the end fires once; going back the middle fires again, then the start at time 2.
        {"pingPong", {"Begin@1", "Middle@5", "End@9", "Middle@13"}, 3.75f, true},
        {"clampForever", {"Begin@1", "Middle@5", "End@9"}, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrapMode);
        // A new runtime for each case starts its frame count from zero, so the stamps compare
        // directly. The registry belongs to the runtime, so the probe has to be registered again
        // here.
        engine::Runtime fresh;
        fresh.registry()
            .Class<Probe>("Probe")
            .Method("Begin", &Probe::Begin)
            .Method("Middle", &Probe::Middle)
            .Method("End", &Probe::End);
        GameObject& object = fresh.CreateObject("Slider");
        auto& recorder = object.AddComponent<Probe>();
        auto& player = object.AddComponent<Animation>();
        engine::DecodeContext context(fresh);
        ASSERT_TRUE(engine::FieldCodec<std::vector<AnimationClip>>::Decode(
            Json::parse(R"([{"name": "Slide", "wrapMode": ")" + c.wrapMode + R"(",
                "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                                  {"time": 1, "value": [0, 0, 10]}]}],
                "events": [{"time": 0, "function": "Begin"}, {"time": 0.5, "function": "Middle"},
                           {"time": 1, "function": "End"}]}])"),
            player.clips, context))
            << context.error;
        player.Play("Slide");
        for (int i = 0; i < 14; ++i)
            fresh.Frame(kFrame);
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_NEAR(object.transform().localPosition().z, c.z, 1e-4f);
        EXPECT_EQ(player.IsPlaying("Slide"), c.playing);
        EXPECT_EQ(player.isPlaying(), c.playing);
    }
}

TEST_F(AnimationTest, PlayRestartsAClipAndAPausedClockFreezesIt) {
    animation->clips = Clips(R"([{"name": "Slide",
        "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 8]}]}],
        "events": [{"time": 0, "function": "Begin"}, {"time": 0.5, "function": "Middle"}]}])");
    animation->Play("Slide");
    Frames(3);
    // Three frames reach 0.25 seconds, and 0.25 * 8 = 2.
    EXPECT_NEAR(TurretZ(), 2.0f, 1e-4f);
    animation->Play("Slide");
    Frames(1);
    EXPECT_NEAR(TurretZ(), 0.0f, 1e-4f) << "playing again starts from the first frame";
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Begin@1", "Begin@4"}));

    // The game pauses with a tiny time scale: a hundred frames move the clip by a hair and reach no event.
    runtime.clock().SetTimeScale(0.00001f);
    Frames(100);
    EXPECT_NEAR(TurretZ(), 0.0f, 1e-3f);
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    EXPECT_EQ(probe->calls.size(), 2u);
    runtime.clock().SetTimeScale(1.0f);
    // Frames so far are 4 before the pause and 100 during it, so these are 105 to 108. Four of
    // them add half a second, which brings the clip to its middle event in frame 108.
    Frames(4);
    EXPECT_EQ(probe->calls.back(), "Middle@108");
}

TEST_F(AnimationTest, LayersPlayTogetherAndAClipReplacesOnlyItsOwnLayer) {
    // The scope's press, firing loop and release, as the weapon feedback plays them.
    animation->clips = Clips(R"([
        {"name": "Press", "curves": [{"property": "localScale",
            "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1.5, 1.5, 1.5]}]}]},
        {"name": "Firing", "wrapMode": "loop", "curves": [{"path": "Barrel", "property": "localPosition",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, -1]}]}]},
        {"name": "Release", "curves": [{"property": "localScale",
            "keys": [{"time": 0, "value": [1.5, 1.5, 1.5]}, {"time": 0.5, "value": [1, 1, 1]}]}]}])");
    animation->Play("Press");
    // The layer belongs to the clip's state and not to its data, so it has to be set before Play.
    // On the shared layer 0, starting Firing would stop Press.
    animation->FindState("Firing")->layer = 1;
    animation->Play("Firing");
    Frames(3);
    EXPECT_TRUE(animation->IsPlaying("Press"));
    EXPECT_TRUE(animation->IsPlaying("Firing"));
    // At 0.25 seconds Press is halfway from 1 to 1.5, and Firing has moved the barrel a quarter of
    // the way to -1.
    EXPECT_NEAR(turret->transform().localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(barrel->transform().localPosition().z, -0.25f, 1e-4f);

    // Back on layer 0, Firing is now in the way of Release as well, so a single Play stops both
    // older clips. The checks come before the next frame, as the replacement takes effect at once.
    animation->FindState("Firing")->layer = 0;
    animation->Play("Release");
    EXPECT_FALSE(animation->IsPlaying("Press"));
    EXPECT_FALSE(animation->IsPlaying("Firing"));
    EXPECT_TRUE(animation->IsPlaying("Release"));
    Frames(1);
    EXPECT_NEAR(turret->transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(barrel->transform().localPosition().z, -0.25f, 1e-4f) << "a stopped clip leaves its pose";

    animation->Play("Missing");
    EXPECT_TRUE(animation->IsPlaying("Release")) << "an unknown clip changes nothing";
    EXPECT_EQ(animation->FindState("Missing"), nullptr);
}

TEST_F(AnimationTest, AHigherLayerWinsOverALowerOneWhicheverPlayedLast) {
    animation->clips = Clips(R"([
        {"name": "Low", "wrapMode": "loop", "length": 1,
         "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [1, 0, 0]}]}]},
        {"name": "High", "wrapMode": "loop", "length": 1,
         "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [2, 0, 0]}]}]}])");
    // High is put on the upper layer but played first, so the order of the calls and the order of
    // the layers disagree. If the last one played won, x would be 1. Both clips loop, so neither
    // runs out during the test.
    animation->FindState("High")->layer = 1;
    animation->Play("High");
    animation->Play("Low");
    Frames(1);
    EXPECT_FLOAT_EQ(turret->transform().localPosition().x, 2.0f);
    // Low kept running underneath, so stopping the clip above lets its pose through in the next
    // frame. Stop without a name then ends whatever is left.
    animation->Stop("High");
    Frames(1);
    EXPECT_FLOAT_EQ(turret->transform().localPosition().x, 1.0f);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, ColourAlphaAndFieldCurvesSetRegisteredFieldsByName) {
    GameObject& icon = runtime.CreateObject("Icon", &turret->transform());
    GameObject& panel = runtime.CreateObject("Panel", &turret->transform());
    Tint& tint = icon.AddComponent<Tint>();
    Fader& fader = panel.AddComponent<Fader>();
    animation->clips = Clips(R"([{"name": "Flash", "curves": [
        {"path": "Icon", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]},
        {"path": "Icon", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
        {"path": "Icon", "property": "field", "component": "Tint", "field": "fill",
         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"path": "Panel", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
        {"path": "Nowhere", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]},
        {"path": "Icon", "property": "color", "component": "Fader", "keys": [{"time": 0, "value": [0, 1, 0]}]}]}])");
    animation->Play("Flash");
    // Five frames reach 0.5 seconds, the middle of the ramps, so each driven value should be half.
    // The path to a missing object must do no harm to the curves after it.
    Frames(5);
    // The icon has no alpha field, so its alpha curve drives the colour's alpha; the panel's drives its own.
    EXPECT_NEAR(tint.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.color.b, 0.5f, 1e-4f);
    // The colour keys carry no alpha and so read as opaque. A value of 0.5 here shows that the
    // alpha curve's result stands and is not reset to 1 by the colour curve.
    EXPECT_NEAR(tint.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.fill, 0.5f, 1e-4f);
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-4f);
    EXPECT_EQ(fader.color, glm::vec4(1.0f)) << "an alpha field is driven rather than the colour";
    EXPECT_EQ(tint.color.g, 0.0f) << "a curve naming a class the part lacks is skipped";
}

TEST_F(AnimationTest, EventsCallEveryBehaviourOfTheAnimatedObjectWithTheirArgument) {
    // A second probe on the same object has to hear each event too, while the one on the child
    // must hear none.
    Probe& second = turret->AddComponent<Probe>();
    Probe& onChild = barrel->AddComponent<Probe>();
    animation->clips = Clips(R"([{"name": "Talk", "events": [
        {"time": 0, "function": "Say", "argument": "hello"},
        {"time": 0, "function": "Count", "argument": 3},
        {"time": 0, "function": "Count"},
        {"time": 0, "function": "Say", "argument": 7},
        {"time": 0, "function": "NobodyHasThis"}]}])");
    animation->Play("Talk");
    // The second frame would show an event fired twice. Of the five events at time 0, two fit
    // their methods; a name that no behaviour has is passed over without stopping the clip.
    Frames(2);
    // An argument-taking method with no argument, or with one of the wrong type, is logged and not called.
    const std::vector<std::string> expected = {"Say:hello@1", "Count:3@1"};
    EXPECT_EQ(probe->calls, expected);
    EXPECT_EQ(second.calls, expected);
    EXPECT_TRUE(onChild.calls.empty());
    EXPECT_FALSE(animation->isPlaying()) << "a clip of length 0 shows once and ends";
}

TEST_F(AnimationTest, ReplacingTheClipListKeepsPlayingByName) {
    animation->clips = Clips(R"([{"name": "Slide", "wrapMode": "loop",
        "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 8]}]}]}])");
    animation->Play("Slide");
    animation->FindState("Slide")->speed = 2.0f;
    Frames(2);
    // At double speed the second frame shows 0.25 seconds instead of 0.125, so z is 0.25 * 8 = 2.
    EXPECT_NEAR(TurretZ(), 2.0f, 1e-4f);
    // As automation or data would: a new list in a new place, with the same clip going twice as far.
    animation->clips = Clips(R"([{"name": "Other"}, {"name": "Slide", "wrapMode": "loop",
        "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 16]}]}]}])");
    // The next step at double speed leads to 0.5 seconds, and half of 16 is 8. A restart would
    // give 0, and a lost speed 6. Slide now comes second in the list, so the state must follow the
    // name and not the index.
    Frames(1);
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    EXPECT_NEAR(TurretZ(), 8.0f, 1e-4f) << "time and speed carry over";
}

TEST(AnimationScene, ClipsDeclaredInASceneFilePlayOnEnable) {
    // The process id in the folder's name keeps test programs that run side by side out of each
    // other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("valkoreth-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded. The "clip" field names the clip that plays by default, and the test
    // never calls Play itself.
    std::ofstream(folder / "rotor.json") << R"([{"name": "Heli", "children": [{"name": "Rotor",
        "components": [{"class": "Animation", "fields": {"clip": "Spin", "clips": [{"name": "Spin", "wrapMode": "loop",
            "curves": [{"property": "localEulerAngles",
                        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]}]}]}}]}]}])";
    engine::Runtime runtime;
    engine::LoadError error;
    ASSERT_TRUE(runtime.scenes().LoadSceneFile(folder / "rotor.json", error)) << error.ToString();
    // The folder can go as soon as the scene is loaded, since the frames that follow work from
    // memory.
    std::filesystem::remove_all(folder);
    GameObject* rotor = runtime.world().FindByPath("/Heli/Rotor");
    ASSERT_NE(rotor, nullptr);
    for (int i = 0; i < 3; ++i)
        runtime.Frame(kFrame);
    // Three frames reach 0.25 seconds, a quarter of the full turn.
    EXPECT_NEAR(rotor->transform().localEulerAngles().y, 90.0f, 1e-3f);
    // Had the clip gone on from where it was, the next frame would show 0.375 seconds, or 135
    // degrees. Coming back at 0 shows that enabling starts it again.
    rotor->SetActive(false);
    rotor->SetActive(true);
    runtime.Frame(kFrame);
    EXPECT_NEAR(rotor->transform().localEulerAngles().y, 0.0f, 1e-3f)
        << "enabling plays the default clip afresh";
}

}  // namespace

// Audio sources on the engine's clock: how long they play, loops, one-shots, stop and pause, the listener
// volume and mute (loudness, never timing), disabled objects, what reaches the backend, and sources from
// data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioSource;
using engine::Runtime;

// 1000 frames at 1000 Hz: exactly `seconds` long, so frame arithmetic in the tests is exact.
AudioClip ClipOf(double seconds, std::string name = "beep") {
    // The frame count is rounded and not truncated, so a product that lands just under a whole
    // number does not lose a frame. A 0.25 s clip has 250 mono samples.
    return AudioClip::Create(std::move(name), 1000, 1,
                             std::vector<float>(static_cast<size_t>(std::lround(seconds * 1000)), 0.25f));
}

// Writes down what the audio system asks of its backend.
class RecordingBackend final : public engine::AudioBackend {
  public:
    // The log is held by reference because the audio system takes ownership of the backend, and
    // the test still needs to read the calls afterwards. The vector must live as long as calls can
    // arrive.
    explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
    std::string name() const override { return "recording"; }
    // Gains are written to two decimals, so float noise in a volume such as 0.8 does not reach the
    // comparison. The word "loop" appears only for a repeating start.
    void Start(engine::VoiceId voice, const AudioClip& clip, bool loop, float gain) override {
        log_.push_back(
            fmt::format("start {} {}{} gain {:.2f}", voice, clip.name(), loop ? " loop" : "", gain));
    }
    void Stop(engine::VoiceId voice) override { log_.push_back(fmt::format("stop {}", voice)); }
    // Kept apart from Stop in the log: a voice that plays out to its own end is released, while
    // one cut off early, or repeating on the device, is stopped.
    void Release(engine::VoiceId voice) override { log_.push_back(fmt::format("release {}", voice)); }
    void SetGain(engine::VoiceId voice, float gain) override {
        log_.push_back(fmt::format("gain {} {:.2f}", voice, gain));
    }
    void Pause(engine::VoiceId voice) override { log_.push_back(fmt::format("pause {}", voice)); }
    void Resume(engine::VoiceId voice) override { log_.push_back(fmt::format("resume {}", voice)); }

  private:
    std::vector<std::string>& log_;
};

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSource& MakeSource(AudioClip clip = ClipOf(1.0)) {
        AudioSource& source = runtime.CreateObject("Speaker").AddComponent<AudioSource>();
        // The clip is assigned after the component is added, and the tests rely on the source
        // staying silent until they call Play. The one-shot test, for one, counts two voices and
        // both are one-shots.
        source.clip = std::move(clip);
        return source;
    }
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(seconds);
    }
    Runtime runtime;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnTheUnscaledClock) {
    // Frames needed for a 1 s clip to finish: the first n with n × frame time ≥ 1 s. The game's pause scale
    // must not stretch sound, so the tests run paused.
    struct Case {
        float frameSeconds;
        int framesToFinish;
    };
    // At 0.3 s a frame, three frames reach only 0.9 s, so a fourth is needed. At 1/60 s the 60th
    // frame must end the clip, so rounding in the summed time may not cost an extra frame.
    for (const Case c :
         {Case{0.25f, 4}, Case{0.3f, 4}, Case{0.1f, 10}, Case{1.0f / 60.0f, 60}, Case{1.0f / 30.0f, 30}}) {
        SCOPED_TRACE(c.frameSeconds);
        runtime.clock().SetTimeScale(0.00001f);
        AudioSource& source = MakeSource();
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0f);
        int frames = 0;
        // The cap turns a clip that never ends into a failed count and not a hang. On the scaled
        // clock even 1000 frames would come nowhere near 1 s.
        while (source.isPlaying() && frames < 1000) {
            runtime.Frame(c.frameSeconds);
            ++frames;
            // The frame that finishes the clip sets the time back to 0, so the running time is
            // compared only while the source still plays.
            if (source.isPlaying()) {
                EXPECT_NEAR(source.time(), frames * c.frameSeconds, 1e-4);
            }
        }
        EXPECT_EQ(frames, c.framesToFinish);
        EXPECT_EQ(source.time(), 0.0f);
        runtime.Destroy(source.gameObject());
    }
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndItsTimeWraps) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    std::vector<float> times;
    for (int i = 0; i < 7; ++i) {
        runtime.Frame(0.3f);
        EXPECT_TRUE(source.isPlaying());
        times.push_back(source.time());
    }
    // The overshoot is carried into the next pass and not dropped: the fourth frame reaches 1.2 s
    // and reads 0.2, and the seventh reaches 2.1 s and reads 0.1.
    const std::vector<float> expected = {0.3f, 0.6f, 0.9f, 0.2f, 0.5f, 0.8f, 0.1f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(times[i], expected[i], 1e-4) << i;
    // Looping switched off mid-play: the clip ends at the end of the current pass.
    source.loop = false;
    // From 0.1 s into the third pass, three frames of 0.3 s land on its end.
    Frames(3, 0.3f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClip) {
    engine::Audio& audio = runtime.audio();
    AudioSource& source = MakeSource();
    source.PlayOneShot(ClipOf(0.5, "short"));
    runtime.Frame(0.25f);
    source.PlayOneShot(ClipOf(1.0, "long"));
    EXPECT_EQ(audio.voiceCount(), 2u);
    // "playing" while either sounds; one-shots never move the source's own time.
    std::vector<std::pair<bool, size_t>> seen;
    // The short shot ends at 0.5 s, on the first of these frames. The long one began at 0.25 s and
    // ends at 1.25 s, on the fourth, and from then on nothing plays.
    for (int i = 0; i < 5; ++i) {
        runtime.Frame(0.25f);
        seen.emplace_back(source.isPlaying(), audio.voiceCount());
        EXPECT_EQ(source.time(), 0.0f);
    }
    const std::vector<std::pair<bool, size_t>> expected = {
        {true, 1}, {true, 1}, {true, 1}, {false, 0}, {false, 0}};
    EXPECT_EQ(seen, expected);

    // Play starts its clip over and leaves the one-shots alone.
    source.Play();
    source.PlayOneShot(ClipOf(1.0, "long"));
    Frames(2, 0.25f);
    // The restarted clip replaces its own earlier voice, so the count stays at two and does not
    // grow to three.
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(audio.voiceCount(), 2u);
    Frames(2, 0.25f);  // the one-shot ends at 1 s, the restarted clip is at 0.5 s
    EXPECT_EQ(audio.voiceCount(), 1u);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, StopEndsEverythingAndPauseHoldsThePosition) {
    AudioSource& source = MakeSource();
    source.Play();
    source.PlayOneShot(ClipOf(1.0, "shot"));
    Frames(2, 0.25f);
    source.Pause();
    // A paused source counts as not playing, although its voices are kept so that UnPause can
    // carry on from the same place.
    EXPECT_FALSE(source.isPlaying());
    Frames(8, 0.25f);  // far past both ends while paused
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    runtime.Frame(0.25f);
    EXPECT_NEAR(source.time(), 0.75f, 1e-4);
    // Both the clip and the one-shot are only 0.75 s into their 1 s here, so it is Stop that
    // brings the voice count to zero.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(runtime.audio().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ListenerVolumeAndMuteChangeLoudnessNeverTiming) {
    std::vector<std::string> heard;
    // Installed before anything plays, so the log has the starts too and voice numbers begin at 1.
    runtime.audio().UseBackend(std::make_unique<RecordingBackend>(heard));
    AudioSource& music = MakeSource(ClipOf(1.0, "music"));
    music.volume = 0.8f;
    AudioSource& muted = MakeSource(ClipOf(1.0, "muted"));
    muted.mute = true;
    music.Play();
    muted.Play();
    runtime.Frame(0.25f);
    // Pausing the game: listener volume 0.
    runtime.audio().SetListenerVolume(0.0f);
    runtime.Frame(0.25f);
    runtime.audio().SetListenerVolume(1.0f);
    runtime.Frame(0.25f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(muted.isPlaying());
    EXPECT_NEAR(music.time(), 0.75f, 1e-4);
    EXPECT_NEAR(muted.time(), 0.75f, 1e-4);
    runtime.Frame(0.25f);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(muted.isPlaying());
    // The backend is told of a gain only when it changes. The muted voice is at 0 whatever the
    // listener volume is, so it has no gain lines, yet it still starts and is released on time.
    const std::vector<std::string> expected = {
        "start 1 music gain 0.80",
        "start 2 muted gain 0.00",  // Play
        "gain 1 0.00",              // listener volume 0
        "gain 1 0.80",              // and back to 1
        "release 1",
        "release 2",  // both end at 1 s
    };
    EXPECT_EQ(heard, expected);
    // Out-of-range listener volumes are clamped.
    for (const auto& [asked, kept] : {std::pair{-1.0f, 0.0f}, std::pair{2.0f, 1.0f}, std::pair{NAN, 0.0f}}) {
        // NaN needs its own case because every comparison with it is false, so a plain clamp
        // between 0 and 1 can hand it back unchanged. It must end up as silence.
        runtime.audio().SetListenerVolume(asked);
        EXPECT_EQ(runtime.audio().listenerVolume(), kept) << asked;
    }
}

TEST_F(AudioSourceTest, TheBackendHearsLoopChangesVolumeChangesAndEnds) {
    std::vector<std::string> heard;
    runtime.audio().UseBackend(std::make_unique<RecordingBackend>(heard));
    AudioSource& source = MakeSource(ClipOf(1.0, "engine"));
    source.volume = 0.5f;
    source.Play();
    runtime.Frame(0.25f);
    source.volume = 3.0f;  // clamped to 1
    source.loop = true;    // switched on during a single play: the device repeats from the next pass
    // The second frame of play sends the new gain. The fourth, at 1 s, ends the single pass, and
    // the voice is started again under the same number, now looping. This run stops at 1.25 s.
    Frames(4, 0.25f);
    source.loop = false;  // switched off again: the repeating device must be stopped at the end of the pass
    // The pass ends at 2 s, on the third of these frames. A device that repeats would not end by
    // itself, so the log has a stop and not a release.
    Frames(4, 0.25f);
    // The one-shot's 0.5 is multiplied by the source's volume after clamping, 1 and not 3, which
    // gives a gain of 0.50. Voice 1 has ended, so the pause, resume and stop that follow reach
    // voice 2 alone.
    source.PlayOneShot(ClipOf(0.25, "click"), 0.5f);
    source.Pause();
    source.UnPause();
    source.Stop();
    const std::vector<std::string> expected = {
        "start 1 engine gain 0.50",
        "gain 1 1.00",
        "start 1 engine loop gain 1.00",
        "stop 1",
        "start 2 click gain 0.50",
        "pause 2",
        "resume 2",
        "stop 2",
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(AudioSourceTest, ASourceFallsSilentWithItsObjectAndPlaysOnAwakeWhenBack) {
    AudioSource& source = MakeSource();
    source.Play();
    // Silence comes at once, without waiting for a frame.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.PlayOneShot(ClipOf(0.5));
    EXPECT_FALSE(source.isPlaying()) << "an inactive source does not start";
    source.gameObject().SetActive(true);  // playOnAwake
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // With playOnAwake off, enabling the source starts nothing, and the play that was cut short by
    // disabling it is not taken up again.
    source.playOnAwake = false;
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    runtime.Destroy(source.gameObject());
    // The voice count is read after a frame has run, and the voice must not outlive its destroyed
    // source.
    runtime.Frame(0.1f);
    EXPECT_EQ(runtime.audio().voiceCount(), 0u);
}

class AudioSourceDataTest : public ::testing::Test {
  protected:
    // The process id in the folder's name keeps test processes that run side by side from
    // overwriting each other's scene file.
    AudioSourceDataTest()
        : folder_(fs::temp_directory_path() / ("valkoreth-audio-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~AudioSourceDataTest() override { fs::remove_all(folder_); }
    bool Load(const std::string& fields, engine::LoadError& error) {
        const fs::path file = folder_ / "speaker.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. Held in a named variable, the text could still be in
        // its buffer. Each call replaces the previous scene.
        std::ofstream(file) << R"([{"name": "Speaker", "components": [{"class": "AudioSource", "fields": )"
                            << fields << "}]}]";
        return runtime.scenes().LoadSceneFile(file, error);
    }
    Runtime runtime;

  private:
    fs::path folder_;
};

TEST_F(AudioSourceDataTest, ASceneSetsTheFieldsAndTheSourcePlaysOnAwake) {
    engine::LoadError error;
    ASSERT_TRUE(Load(R"({"clip": "sfx:explosion_large", "loop": false, "volume": 0.8})", error))
        << error.ToString();
    AudioSource* source = runtime.FindObject("Speaker")->FindComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The "sfx:" prefix belongs to scene data and is not part of the library's name. The source
    // must hold the library's own clip and not a copy with equal samples.
    EXPECT_EQ(source->clip, runtime.audio().clips().Find("explosion_large"));
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_TRUE(source->isPlaying());
    const engine::FieldInfo* clipField = runtime.registry().FindClass("AudioSource")->FindField("clip");
    // Encoding puts the prefix back, so what is written out can be read in again.
    EXPECT_EQ(clipField->encode(source, runtime), engine::Json("sfx:explosion_large"));
}

TEST_F(AudioSourceDataTest, ABadClipIsALoadErrorThatNamesTheField) {
    // A name the library lacks, a known name without its prefix, and a value that is not a string.
    for (const char* clip : {R"("sfx:no_such_sound")", R"("explosion_large")", "7"}) {
        SCOPED_TRACE(clip);
        engine::LoadError error;
        // Doubled braces are literal ones to the formatter, so the clip "7" becomes {"clip": 7}.
        EXPECT_FALSE(Load(fmt::format(R"({{"clip": {}}})", clip), error));
        EXPECT_NE(error.ToString().find("AudioSource.clip"), std::string::npos) << error.ToString();
        // A failed load leaves no object behind, not even one without its clip.
        EXPECT_EQ(runtime.FindObject("Speaker"), nullptr);
    }
    engine::LoadError error;
    // A null clip is valid data and means no clip, so playOnAwake has nothing to start and the
    // load still succeeds.
    EXPECT_TRUE(Load(R"({"clip": null, "playOnAwake": true})", error)) << error.ToString();
    EXPECT_FALSE(runtime.FindObject("Speaker")->FindComponent<AudioSource>()->isPlaying());
}

}  // namespace

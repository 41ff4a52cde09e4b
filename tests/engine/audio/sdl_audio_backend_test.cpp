// The SDL mixer backend on machines without a sound card: it opens on the dummy driver (by request or by
// falling back) without the sound library's own noise on stderr, and voices start, pause, resume and stop on
// real mixer channels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::AudioClip;
using engine::SdlAudioBackend;

class ScopedAudioDriver {
  public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous_) {
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> previous_;
};

// Collects what the log says at warning level and above while it lives.
class LogCapture {
  public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        sink_->set_level(spdlog::level::warn);
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::find(sinks.begin(), sinks.end(), sink_));
    }
    std::vector<std::string> lines() const { return sink_->last_formatted(); }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

AudioClip Tone(std::string name, int sampleRate, int channels, double seconds) {
    const size_t frames = static_cast<size_t>(seconds * sampleRate);
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 440.0 * (i / channels) / sampleRate));
    }
    return AudioClip::Create(std::move(name), sampleRate, channels, std::move(samples));
}

TEST(SdlAudioBackend, OpensOnTheDriverAskedForOrFallsBackToTheDummyWithOneWarning) {
    // "alsa" opens where there is a sound card and falls back where there is none (as here); a driver SDL
    // does not know always falls back.
    for (const char* asked : {"dummy", "no_such_driver", "alsa"}) {
        SCOPED_TRACE(asked);
        const ScopedAudioDriver driver(asked);
        const LogCapture log;
        std::string error;
        testing::internal::CaptureStderr();
        std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(error);
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_NE(backend, nullptr) << error;
        // The sound library's own complaints about a missing card do not reach the terminal.
        EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
        const bool fellBack = backend->driver() != asked;
        if (fellBack) {
            EXPECT_EQ(backend->driver(), "dummy");
        }
        EXPECT_EQ(backend->name(), "sdl:" + backend->driver());
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), fellBack ? 1u : 0u) << (lines.empty() ? "" : lines.front());
        if (fellBack) {
            EXPECT_NE(lines.front().find("dummy driver"), std::string::npos) << lines.front();
        }

        // The device is one per process.
        std::string secondError;
        EXPECT_EQ(SdlAudioBackend::Open(secondError), nullptr);
        EXPECT_NE(secondError, "");
    }
}

TEST(SdlAudioBackend, VoicesStartPauseResumeAndStopOnTheMixer) {
    const ScopedAudioDriver driver("dummy");
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;

    // Mono at the device rate, and stereo at another rate (converted on first use).
    backend->Start(1, Tone("mono", 44100, 1, 2.0), false, 0.5f);
    backend->Start(2, Tone("stereo", 22050, 2, 2.0), true, 1.0f);
    EXPECT_TRUE(backend->IsSounding(1));
    EXPECT_TRUE(backend->IsSounding(2));
    backend->Pause(2);
    EXPECT_FALSE(backend->IsSounding(2));
    backend->Resume(2);
    EXPECT_TRUE(backend->IsSounding(2));
    backend->Stop(1);
    EXPECT_FALSE(backend->IsSounding(1));
    EXPECT_TRUE(backend->IsSounding(2));
    // Starting a sounding voice starts it over rather than adding a second copy.
    backend->Start(2, Tone("stereo", 22050, 2, 2.0), true, 1.0f);
    EXPECT_TRUE(backend->IsSounding(2));

    // More voices than the mixer starts with: it grows its channels.
    const AudioClip shot = Tone("shot", 44100, 1, 2.0);
    for (engine::VoiceId voice = 10; voice < 60; ++voice)
        backend->Start(voice, shot, false, 0.2f);
    for (engine::VoiceId voice = 10; voice < 60; ++voice)
        EXPECT_TRUE(backend->IsSounding(voice)) << voice;
    // A voice that ended on the engine's clock is no longer the backend's to control.
    backend->Release(10);
    EXPECT_FALSE(backend->IsSounding(10));
}

TEST(SdlAudioBackend, AnAudioSourcePlaysThroughTheMixer) {
    const ScopedAudioDriver driver("dummy");
    std::string error;
    std::unique_ptr<SdlAudioBackend> opened = SdlAudioBackend::Open(error);
    ASSERT_NE(opened, nullptr) << error;
    SdlAudioBackend* backend = opened.get();
    engine::Runtime runtime;
    runtime.audio().UseBackend(std::move(opened));

    auto& source = runtime.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source.clip = runtime.audio().clips().Find("explosion_large");
    source.Play();
    // The first voice of a fresh runtime.
    EXPECT_TRUE(backend->IsSounding(1));
    source.Stop();
    EXPECT_FALSE(backend->IsSounding(1));
}

TEST(CreateAudioBackend, HeadlessRunsAreSilent) {
    EXPECT_EQ(engine::CreateAudioBackend(true)->name(), "silent");
}

}  // namespace

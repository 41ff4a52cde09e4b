// The synthesized clips: every one is there, audible, in range, click-free at its edges, seamless when it is
// meant to loop, and the same on every run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/clip_synthesis_internal.h"

namespace {

using engine::AudioClip;
using engine::AudioClipLibrary;

bool IsLoop(const std::string& name) {
    return name.ends_with("_loop") || name.starts_with("music_") || name == "alarm";
}

// The step from the last sample back to the first, against the clip's own typical step: a seam that clicks
// jumps far more than the sound ever moves between two samples.
double SeamToTypicalStep(const AudioClip& clip) {
    const std::vector<int16_t>& s = clip.samples();
    const size_t channels = static_cast<size_t>(clip.channels());
    const size_t frames = clip.frameCount();
    double worstRatio = 0.0;
    for (size_t c = 0; c < channels; ++c) {
        double sumSquares = 0.0;
        for (size_t i = 1; i < frames; ++i) {
            const double step = s[i * channels + c] - s[(i - 1) * channels + c];
            sumSquares += step * step;
        }
        const double typical = std::sqrt(sumSquares / (frames - 1));
        const double seam = std::fabs(static_cast<double>(s[c]) - s[(frames - 1) * channels + c]);
        worstRatio = std::max(worstRatio, seam / std::max(typical, 1e-9));
    }
    return worstRatio;
}

TEST(AudioClipLibrary, EveryClipIsAudibleBoundedAndCleanAtItsEdges) {
    const AudioClipLibrary library;
    ASSERT_FALSE(AudioClipLibrary::Names().empty());
    for (const std::string& name : AudioClipLibrary::Names()) {
        SCOPED_TRACE(name);
        const AudioClip clip = library.Find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip.name(), name);
        EXPECT_EQ(clip.sampleRate(), 44100);
        EXPECT_EQ(clip.channels(), name.starts_with("music_") || name.starts_with("mission_") ? 2 : 1);
        EXPECT_GT(clip.length(), 0.02);
        EXPECT_LT(clip.length(), 12.0);

        // In parts of full scale.
        auto level = [](int16_t sample) { return static_cast<double>(sample) / AudioClip::kFullScale; };
        double peak = 0.0;
        double sumSquares = 0.0;
        for (int16_t sample : clip.samples()) {
            peak = std::max(peak, std::fabs(level(sample)));
            sumSquares += level(sample) * level(sample);
        }
        EXPECT_LT(peak, 1.0) << "clipped";
        EXPECT_GE(peak, 0.5) << "too quiet to be heard over the rest of the game";
        EXPECT_GT(std::sqrt(sumSquares / clip.samples().size()), 0.01);

        if (IsLoop(name)) {
            EXPECT_LT(SeamToTypicalStep(clip), 4.0) << "the loop clicks where it joins itself";
        } else {
            // A sound that starts or stops away from zero clicks.
            const std::vector<int16_t>& s = clip.samples();
            for (int c = 0; c < clip.channels(); ++c) {
                EXPECT_LT(std::fabs(level(s[c])), 0.01);
                EXPECT_LT(std::fabs(level(s[s.size() - clip.channels() + c])), 0.01);
            }
        }
    }
}

TEST(AudioClipLibrary, TheSeamMeasureCatchesALoopCutMidCycle) {
    // A 440 Hz tone cut at a crest (100.25 cycles) jumps at the seam; with a whole number of cycles it does
    // not.
    auto tone = [](double cycles) {
        const size_t frames = static_cast<size_t>(std::lround(cycles * 44100.0 / 440.0));
        std::vector<float> samples(frames);
        for (size_t i = 0; i < frames; ++i)
            samples[i] = static_cast<float>(std::sin(2.0 * M_PI * 440.0 * i / 44100.0));
        return AudioClip::Create("tone", 44100, 1, std::move(samples));
    };
    EXPECT_GT(SeamToTypicalStep(tone(100.25)), 4.0);
    EXPECT_LT(SeamToTypicalStep(tone(100.0)), 4.0);
}

TEST(AudioClipLibrary, FilteredNoiseJoinsItselfAtTheSeam) {
    // Engine loops rest on filtered noise; a filter that starts from rest makes the first samples differ from
    // what follows the last, a click that the engines' louder parts would hide from the whole-clip check.
    for (const auto& [lowHz, highHz] :
         {std::pair{200.0, 30.0}, std::pair{900.0, 60.0}, std::pair{8000.0, 2500.0}}) {
        SCOPED_TRACE(lowHz);
        engine::synth::Noise noise(42);
        const AudioClip loop =
            AudioClip::Create("noise", 44100, 1, engine::synth::LoopedNoise(44100, noise, lowHz, highHz));
        EXPECT_LT(SeamToTypicalStep(loop), 4.0);
    }
}

TEST(AudioClipLibrary, ClipsAreTheSameInEveryLibraryAndBuiltOncePerLibrary) {
    const AudioClipLibrary first;
    const AudioClipLibrary second;
    for (const std::string& name : AudioClipLibrary::Names()) {
        SCOPED_TRACE(name);
        const AudioClip a = first.Find(name);
        const AudioClip b = second.Find(name);
        EXPECT_EQ(a.samples(), b.samples());
        EXPECT_EQ(first.Find(name), a) << "asking again builds it again";
        EXPECT_NE(a, b) << "libraries share no clip objects";
    }
    // Different sounds, not one sound under several names.
    EXPECT_NE(first.Find("impact_metal").samples(), first.Find("impact_concrete").samples());
}

TEST(AudioClipLibrary, UnknownNamesFindNothing) {
    const AudioClipLibrary library;
    for (const char* name : {"", "sfx:explosion_large", "explosion", "Explosion_Large"}) {
        EXPECT_FALSE(library.Find(name)) << name;
    }
}

}  // namespace

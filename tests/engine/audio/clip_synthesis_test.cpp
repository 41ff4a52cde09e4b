// The synthesizer's building blocks against the closed forms they stand in for: the sine, the oscillators
// and envelopes that run in blocks, the wrap-around mixer, and the song renderer that reuses repeated notes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/clip_synthesis_internal.h"

namespace {

namespace synth = engine::synth;

TEST(ClipSynthesis, SineMatchesTheLibrarySineEverywhere) {
    // Quadrant edges, both signs, and phases as large as a few seconds of a high tone build up.
    const double pi = std::numbers::pi;
    for (double phase : {0.0, 1e-9, pi / 2, pi, 1.5 * pi, 2 * pi, -pi / 2, -pi, -2.9, -7.0, 0.49 * pi,
                         0.51 * pi, 3.0e4, 3.0e4 + pi / 2, 1.234567e5, -1.234567e5}) {
        EXPECT_NEAR(synth::Sine(phase), std::sin(phase), 1e-7) << phase;
    }
    double worst = 0.0;
    for (int i = -20000; i <= 20000; ++i) {
        const double phase = i * 0.0031;
        worst = std::max(worst, std::fabs(synth::Sine(phase) - std::sin(phase)));
    }
    EXPECT_LT(worst, 1e-7);
}

TEST(ClipSynthesis, OscillatorsAndEnvelopesFollowTheirClosedFormsAcrossBlocks) {
    // 1000 frames is many blocks and not a whole number of them, so a frame lost or repeated where one block
    // hands over to the next shows as a phase or level error.
    constexpr int kFrames = 1000;
    const double sr = synth::kSampleRate;
    struct Case {
        double hz;
        double phase;
    };
    for (const Case& c : {Case{440.0, 0.0}, Case{25.0, 0.7}, Case{5310.0, 2.1}, Case{0.4, 0.0}}) {
        SCOPED_TRACE(c.hz);
        synth::Phasor p(c.hz, c.phase);
        double worst = 0.0;
        for (int i = 0; i < kFrames; ++i) {
            const double x = c.phase + synth::kTwoPi * c.hz * i / sr;
            worst = std::max({worst, std::fabs(p.Sin() - std::sin(x)), std::fabs(p.Sin2() - std::sin(2 * x)),
                              std::fabs(p.Sin3() - std::sin(3 * x))});
            p.Advance();
        }
        EXPECT_LT(worst, 1e-9);
    }

    for (double seconds : {0.003, 0.12, 2.0}) {
        SCOPED_TRACE(seconds);
        synth::Decay decay(seconds);
        for (int i = 0; i < kFrames; ++i) {
            const double expected = std::exp(-i / (seconds * sr));
            ASSERT_NEAR(decay.Next(), expected, 1e-12 + 1e-9 * expected) << "frame " << i;
        }
    }

    struct Shape {
        double attack;
        double decay;
    };
    // An attack that ends mid-frame, one that ends on a frame, and none at all.
    for (const Shape& s : {Shape{0.0005, 0.006}, Shape{100.0 / sr, 0.02}, Shape{0.0, 0.01}}) {
        SCOPED_TRACE(s.attack);
        synth::AttackDecay env(s.attack, s.decay);
        for (int i = 0; i < kFrames; ++i) {
            const double t = i / sr;
            const double expected = t < s.attack ? t / s.attack : std::exp(-(t - s.attack) / s.decay);
            ASSERT_NEAR(env.Next(), expected, 1e-9) << "frame " << i;
        }
    }
}

TEST(ClipSynthesis, WrappedMixingAddsEverySampleAtItsPlaceModuloTheLoop) {
    // An event more than twice the loop's length, starting past the loop's end, in mono and in stereo.
    constexpr size_t kFrames = 5;
    std::vector<float> event(12);
    for (size_t i = 0; i < event.size(); ++i)
        event[i] = static_cast<float>(i + 1);
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        std::vector<float> loop(kFrames * channels, 0.5f);
        synth::MixWrapped(loop, channels, 8, event, 2.0f, -1.0f);
        std::vector<float> expected(kFrames * channels, 0.5f);
        for (size_t i = 0; i < event.size(); ++i) {
            const size_t frame = (8 + i) % kFrames;
            expected[frame * channels] += 2.0f * event[i];
            if (channels == 2) expected[frame * 2 + 1] += -1.0f * event[i];
        }
        EXPECT_EQ(loop, expected);
    }

    // Mixing into a clip drops what runs past its end, and an event that starts after it adds nothing.
    std::vector<float> clip(4, 0.0f);
    synth::MixAt(clip, 1, 2, event, 1.0f, 0.0f);
    EXPECT_EQ(clip, (std::vector<float>{0.0f, 0.0f, 1.0f, 2.0f}));
    synth::MixAt(clip, 1, 9, event, 1.0f, 0.0f);
    EXPECT_EQ(clip, (std::vector<float>{0.0f, 0.0f, 1.0f, 2.0f}));
}

TEST(ClipSynthesis, ASongIsTheSumOfItsNotesEachRenderedOnItsOwn) {
    using synth::Instrument;
    using synth::Note;
    // Repeats that may share one rendering, near-repeats that must not (another length, pitch or
    // instrument), and noisy drums whose every hit draws fresh noise.
    const std::vector<Note> notes = {
        {0.00, 0.20, 60.0, 1.0f, -0.5f, Instrument::Pluck}, {0.10, 0.20, 60.0, 0.5f, 0.5f, Instrument::Pluck},
        {0.20, 0.30, 60.0, 0.8f, 0.0f, Instrument::Pluck},  {0.25, 0.20, 61.0, 0.8f, 0.0f, Instrument::Pluck},
        {0.05, 0.20, 60.0, 0.6f, 0.2f, Instrument::Bass},   {0.30, 0.40, 57.0, 0.3f, -1.0f, Instrument::Pad},
        {0.30, 0.40, 57.0, 0.3f, 1.0f, Instrument::Pad},    {0.00, 0.10, 0.0, 0.9f, 0.0f, Instrument::Kick},
        {0.40, 0.10, 0.0, 0.9f, 0.0f, Instrument::Kick},    {0.10, 0.10, 0.0, 0.5f, 0.0f, Instrument::Snare},
        {0.50, 0.10, 0.0, 0.5f, 0.0f, Instrument::Snare},   {0.20, 0.05, 0.0, 0.2f, 0.3f, Instrument::Hat},
        {0.60, 0.05, 0.0, 0.2f, 0.3f, Instrument::Hat},     {0.70, 0.50, 84.0, 0.4f, 0.0f, Instrument::Bell},
    };
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        // Short enough that the pad and bell run past the end: a loop wraps them, a clip cuts them.
        const double seconds = 0.9;
        synth::Noise songNoise(7);
        const std::vector<float> song = synth::RenderNotes(notes, seconds, wrap, songNoise);

        synth::Noise noteNoise(7);
        const size_t frames = synth::Frames(seconds);
        std::vector<double> expected(2 * frames, 0.0);
        for (const Note& note : notes) {
            const std::vector<float> voice = synth::RenderNote(note, noteNoise);
            const double angle = (note.pan + 1.0) * std::numbers::pi / 4.0;
            const size_t start = synth::Frames(note.start);
            for (size_t i = 0; i < voice.size(); ++i) {
                if (!wrap && start + i >= frames) break;
                const size_t frame = (start + i) % frames;
                expected[2 * frame] += note.velocity * std::cos(angle) * voice[i];
                expected[2 * frame + 1] += note.velocity * std::sin(angle) * voice[i];
            }
        }
        ASSERT_EQ(song.size(), expected.size());
        double worst = 0.0;
        for (size_t i = 0; i < song.size(); ++i)
            worst = std::max(worst, std::fabs(song[i] - expected[i]));
        EXPECT_LT(worst, 1e-5);
    }
}

}  // namespace

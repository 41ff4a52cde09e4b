#pragma once
// The small synthesizer the clip library builds its sounds with: seeded noise, oscillators, filters,
// envelopes and a wrap-around mixer. Everything is plain arithmetic on our own generator, so a clip comes out
// bit for bit the same on every machine and every run.
//
// Loops are made seamless by construction: events are mixed into the loop buffer modulo its length (a tail
// that runs past the end continues at the start), steady tones have a whole number of cycles per loop, and
// filtered noise is filtered around the loop twice so the filter's state at the seam matches.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline size_t Frames(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}
inline double TimeOf(size_t frame) {
    return static_cast<double>(frame) / kSampleRate;
}
/// Equal temperament, A4 = midi 69 = 440 Hz.
inline double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

/// Seeded white noise (splitmix64), uniform in [-1, 1).
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    /// A seed from a clip name, so every clip has its own but fixed noise.
    static Noise For(std::string_view name, uint64_t variation = 0);
    float Next();
    /// Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * (0.5 * (Next() + 1.0f)); }

  private:
    uint64_t state_;
};

class OnePoleLowPass {
  public:
    explicit OnePoleLowPass(double cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(double cutoffHz) {
        a_ = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        b_ = 1.0 - a_;
    }
    float Process(float x) {
        // Written so that only one multiply and one add wait on the previous output.
        z_ = a_ * x + b_ * z_;
        return static_cast<float>(z_);
    }

  private:
    double a_ = 0.0;
    double b_ = 1.0;
    double z_ = 0.0;
};

class OnePoleHighPass {
  public:
    explicit OnePoleHighPass(double cutoffHz) : low_(cutoffHz) {}
    float Process(float x) { return x - low_.Process(x); }

  private:
    OnePoleLowPass low_;
};

/// Second-order section after the usual audio-cookbook formulas.
class Biquad {
  public:
    static Biquad LowPass(double hz, double q);
    static Biquad BandPass(double hz, double q);
    /// Moves the centre or cutoff of a band-pass or low-pass, keeping its kind and q.
    void Retune(double hz);
    float Process(float x);

  private:
    enum class Kind { LowPass, BandPass };
    void Design(double hz);
    Kind kind_ = Kind::LowPass;
    double q_ = 0.707;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// sin(phase) for any phase in radians, within 1e-7: a polynomial, because per-sample calls to the library's
/// sine were most of what building the clips cost.
inline double Sine(double phase) {
    double turns = phase * (1.0 / kTwoPi);
    // Whole turns off (truncation keeps it to plain conversions), then into [-1/4, 1/4] turn by symmetry.
    turns -= static_cast<double>(static_cast<int64_t>(turns));
    turns += turns < -0.5 ? 1.0 : 0.0;
    turns -= turns > 0.5 ? 1.0 : 0.0;
    turns = turns > 0.25 ? 0.5 - turns : turns;
    turns = turns < -0.25 ? -0.5 - turns : turns;
    const double x = kTwoPi * turns;
    const double x2 = x * x;
    // Taylor series to x^11; the first omitted term is below 6e-8 at a quarter turn.
    return x * (1.0 +
                x2 * (-1.0 / 6 +
                      x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
}

/// A steady sine by rotation, cheaper still than Sine() when the frequency does not move. Harmonics come
/// from sin 2x = 2 sin x cos x and sin 3x = sin x (3 - 4 sin^2 x).
class Phasor {
  public:
    explicit Phasor(double hz, double phase = 0.0);
    double Sin() const { return sin_[at_]; }
    double Sin2() const { return 2.0 * sin_[at_] * cos_[at_]; }
    double Sin3() const { return sin_[at_] * (3.0 - 4.0 * sin_[at_] * sin_[at_]); }
    /// On to the next frame.
    void Advance() {
        if (++at_ == kBlock) NextBlock();
    }

  private:
    // Frame by frame, each rotation would wait on the one before; a block's frames are each one rotation
    // off the block's first frame instead, independent of each other, and only the blocks form a chain.
    static constexpr size_t kBlock = 8;
    void NextBlock();
    double x_, y_;                              // cosine and sine at the block's first frame
    double blockCos_, blockSin_;                // rotation by a whole block
    double stepCos_[kBlock], stepSin_[kBlock];  // rotation by k frames
    double cos_[kBlock], sin_[kBlock];
    size_t at_ = 0;
};

/// exp(-t / seconds) at t = 0, 1, 2, ... frames past `leadFrames` frames, by repeated multiplication.
class Decay {
  public:
    explicit Decay(double seconds, double leadFrames = 0.0);
    double Next() {
        const double v = value_[at_];
        if (++at_ == kBlock) NextBlock();
        return v;
    }

  private:
    // In blocks for the same reason as Phasor: one multiply a frame would be one long dependent chain.
    static constexpr size_t kBlock = 8;
    void NextBlock();
    double blockFactor_;
    double stepFactor_[kBlock];  // factor over k frames
    double value_[kBlock];
    size_t at_ = 0;
};

/// Sample by sample from frame 0: a linear rise over `attack` seconds, then an exponential fall with time
/// constant `decay` seconds.
class AttackDecay {
  public:
    AttackDecay(double attack, double decay)
        : attackFrames_(attack * kSampleRate),
          // The first falling frame lands a fraction of a frame past the attack's end.
          fall_(decay, std::ceil(attackFrames_) - attackFrames_) {}
    double Next() {
        if (frame_ < attackFrames_) return frame_++ / attackFrames_;
        return fall_.Next();
    }

  private:
    double frame_ = 0.0;
    double attackFrames_;
    Decay fall_;
};

/// Shapes the first `fadeIn` and last `fadeOut` seconds to start and end exactly at zero.
void FadeEdges(std::vector<float>& mono, double fadeIn, double fadeOut);
/// Soft saturation that keeps loud sums musical instead of clipped.
void Saturate(std::vector<float>& samples, float drive);
/// Scales so that the largest magnitude is `peak`; a silent buffer stays silent.
void Normalize(std::vector<float>& samples, float peak);

/// Adds mono `event` into the interleaved `loop` at `startFrame`, wrapping past the end to the start.
void MixWrapped(std::vector<float>& loop, int channels, size_t startFrame, const std::vector<float>& event,
                float gainLeft, float gainRight);
/// Adds mono `event` into `out` at `startFrame`, dropping what falls past the end.
void MixAt(std::vector<float>& out, int channels, size_t startFrame, const std::vector<float>& event,
           float gainLeft, float gainRight);

/// Runs `filter` (a callable float -> float) around a loop twice and keeps the second lap, so the sample
/// after the last is exactly what the filter would have made next.
template <class Filter>
void FilterAround(std::vector<float>& loop, Filter&& filter) {
    // The first lap only warms the filter up.
    for (float x : loop) {
        (void)filter(x);
    }
    for (float& x : loop) {
        x = filter(x);
    }
}

/// Filtered noise that loops without a seam: `frames` long, low-passed at `lowHz` and high-passed at
/// `highHz`.
std::vector<float> LoopedNoise(size_t frames, Noise& noise, double lowHz, double highHz);

// ---- instruments for the stings and the music ----------------------------------------------------------

enum class Instrument { Pluck, Pad, Bass, Bell, Kick, Snare, Hat };

struct Note {
    double start = 0.0;     // seconds into the clip
    double duration = 0.0;  // seconds the key is held; the release follows
    double midi = 60.0;
    float velocity = 1.0f;
    float pan = 0.0f;  // -1 left, 1 right
    Instrument instrument = Instrument::Pluck;
};

/// One note as mono samples, starting and ending at zero.
std::vector<float> RenderNote(const Note& note, Noise& noise);
/// Stereo clip of `seconds` with every note mixed in, wrapped around the end when `wrap` (a loop).
std::vector<float> RenderNotes(const std::vector<Note>& notes, double seconds, bool wrap, Noise& noise);

/// A finished mono or stereo clip of the library.
AudioClip MakeClip(std::string_view name, int channels, std::vector<float> samples);

// ---- recipes, one per clip of the library ----------------------------------------------------------------

AudioClip MakeMachineGunShot();
AudioClip MakeMachineGunLoop();
AudioClip MakeRocketLaunch();
AudioClip MakeMissileLaunch();
AudioClip MakeExplosionLarge();
AudioClip MakeExplosionSmall();
AudioClip MakeImpactMetal();
AudioClip MakeImpactDirt();
AudioClip MakeImpactConcrete();
AudioClip MakeImpactFlesh();
AudioClip MakeHeliRotorLoop();
AudioClip MakeJetLoop();
AudioClip MakeTankEngineLoop();
AudioClip MakeUiClick();
AudioClip MakeTypingTick();
AudioClip MakeTypingLoop();
AudioClip MakeAlarm();
AudioClip MakeMissionAccomplished();
AudioClip MakeMissionFailed();
AudioClip MakeMusicMenu();
AudioClip MakeMusicPlay();
AudioClip MakeMusicClear();
AudioClip MakeMusicGameOver();

}  // namespace engine::synth

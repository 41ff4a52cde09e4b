#include <algorithm>
#include <array>
#include <cassert>

#include "engine/audio/clip_synthesis_internal.h"
#include "engine/base/hash.h"

namespace engine::synth {

// ---- noise and filters ---------------------------------------------------------------------------------

Noise Noise::For(std::string_view name, uint64_t variation) {
    return Noise(HashText(name) ^ (variation * kGoldenGamma));
}

float Noise::Next() {
    const uint64_t z = SplitMix64(state_);
    // The top 24 bits give every float step in [0, 1) exactly.
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    return unit * 2.0f - 1.0f;
}

Biquad Biquad::LowPass(double hz, double q) {
    Biquad b;
    b.kind_ = Kind::LowPass;
    b.q_ = q;
    b.Design(hz);
    return b;
}

Biquad Biquad::BandPass(double hz, double q) {
    Biquad b;
    b.kind_ = Kind::BandPass;
    b.q_ = q;
    b.Design(hz);
    return b;
}

void Biquad::Retune(double hz) {
    Design(hz);
}

void Biquad::Design(double hz) {
    const double w = kTwoPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q_);
    const double cosw = std::cos(w);
    const double a0 = 1.0 + alpha;
    if (kind_ == Kind::LowPass) {
        b0_ = (1.0 - cosw) / 2.0 / a0;
        b1_ = (1.0 - cosw) / a0;
        b2_ = b0_;
    } else {
        // Constant 0 dB peak gain.
        b0_ = alpha / a0;
        b1_ = 0.0;
        b2_ = -alpha / a0;
    }
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    // The last output enters last, so only one multiply and one subtraction wait on it.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a2_ * y2_ - a1_ * y1_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

std::vector<float> LoopedNoise(size_t frames, Noise& noise, double lowHz, double highHz) {
    std::vector<float> loop(frames);
    for (float& x : loop)
        x = noise.Next();
    OnePoleLowPass low1(lowHz), low2(lowHz);
    OnePoleHighPass high(highHz);
    FilterAround(loop, [&](float x) { return high.Process(low2.Process(low1.Process(x))); });
    return loop;
}

// ---- oscillators and envelopes --------------------------------------------------------------------------

Phasor::Phasor(double hz, double phase) {
    const double w = kTwoPi * hz / kSampleRate;
    for (size_t k = 0; k < kBlock; ++k) {
        stepCos_[k] = std::cos(k * w);
        stepSin_[k] = std::sin(k * w);
    }
    blockCos_ = std::cos(kBlock * w);
    blockSin_ = std::sin(kBlock * w);
    // One block back, so that the first NextBlock lands on `phase`.
    x_ = std::cos(phase - kBlock * w);
    y_ = std::sin(phase - kBlock * w);
    NextBlock();
}

void Phasor::NextBlock() {
    const double x = x_ * blockCos_ - y_ * blockSin_;
    y_ = x_ * blockSin_ + y_ * blockCos_;
    x_ = x;
    for (size_t k = 0; k < kBlock; ++k) {
        cos_[k] = x_ * stepCos_[k] - y_ * stepSin_[k];
        sin_[k] = x_ * stepSin_[k] + y_ * stepCos_[k];
    }
    at_ = 0;
}

Decay::Decay(double seconds, double leadFrames) {
    const double frames = seconds * kSampleRate;
    for (size_t k = 0; k < kBlock; ++k)
        stepFactor_[k] = std::exp(-static_cast<double>(k) / frames);
    blockFactor_ = std::exp(-static_cast<double>(kBlock) / frames);
    const double start = std::exp(-leadFrames / frames);
    for (size_t k = 0; k < kBlock; ++k)
        value_[k] = start * stepFactor_[k];
}

void Decay::NextBlock() {
    const double start = value_[0] * blockFactor_;
    for (size_t k = 0; k < kBlock; ++k)
        value_[k] = start * stepFactor_[k];
    at_ = 0;
}

// ---- shaping and mixing ----------------------------------------------------------------------------------

void FadeEdges(std::vector<float>& mono, double fadeIn, double fadeOut) {
    const size_t n = mono.size();
    const size_t in = std::min(n, Frames(fadeIn));
    const size_t out = std::min(n, Frames(fadeOut));
    for (size_t i = 0; i < in; ++i)
        mono[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) {
        // The last sample becomes exactly 0.
        mono[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void Saturate(std::vector<float>& samples, float drive) {
    // tanh y = 1 - 2 / (e^2y + 1): one exp costs a fraction of the library's tanh, which over a few seconds
    // of samples was a large share of a blast's cost.
    const double scale = 1.0 / std::tanh(static_cast<double>(drive));
    for (float& x : samples) {
        const double e = std::exp(2.0 * drive * x);
        x = static_cast<float>(scale * (1.0 - 2.0 / (e + 1.0)));
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    // Eight running maxima instead of one, so the search is not one long chain of dependent compares.
    std::array<float, 8> lanes{};
    const size_t whole = samples.size() - samples.size() % lanes.size();
    for (size_t i = 0; i < whole; i += lanes.size()) {
        for (size_t k = 0; k < lanes.size(); ++k)
            lanes[k] = std::max(lanes[k], std::fabs(samples[i + k]));
    }
    for (size_t i = whole; i < samples.size(); ++i)
        lanes[0] = std::max(lanes[0], std::fabs(samples[i]));
    const float largest = *std::max_element(lanes.begin(), lanes.end());
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& x : samples)
        x *= scale;
}

namespace {

// The channel test sits outside the loops so each is a plain multiply-add the compiler can vectorize.
void MixRun(float* out, int channels, const float* event, size_t count, float gainLeft, float gainRight) {
    if (channels == 1) {
        for (size_t i = 0; i < count; ++i)
            out[i] += event[i] * gainLeft;
    } else {
        for (size_t i = 0; i < count; ++i) {
            out[2 * i] += event[i] * gainLeft;
            out[2 * i + 1] += event[i] * gainRight;
        }
    }
}

}  // namespace

void MixWrapped(std::vector<float>& loop, int channels, size_t startFrame, const std::vector<float>& event,
                float gainLeft, float gainRight) {
    const size_t frames = loop.size() / channels;
    if (frames == 0) return;
    // In runs up to the end of the loop, then from its start again: no division per sample.
    size_t frame = startFrame % frames;
    for (size_t done = 0; done < event.size(); frame = 0) {
        const size_t run = std::min(event.size() - done, frames - frame);
        MixRun(loop.data() + channels * frame, channels, event.data() + done, run, gainLeft, gainRight);
        done += run;
    }
}

void MixAt(std::vector<float>& out, int channels, size_t startFrame, const std::vector<float>& event,
           float gainLeft, float gainRight) {
    const size_t frames = out.size() / channels;
    if (startFrame >= frames) return;
    MixRun(out.data() + channels * startFrame, channels, event.data(),
           std::min(event.size(), frames - startFrame), gainLeft, gainRight);
}

AudioClip MakeClip(std::string_view name, int channels, std::vector<float> samples) {
    return AudioClip::Create(std::string(name), kSampleRate, channels, samples);
}

// ---- instruments -----------------------------------------------------------------------------------------

namespace {

// A linear rise over `attack` seconds, the held level until `hold` seconds, then a linear release to zero
// over `release` seconds; `attack` <= `hold`.
class HoldRelease {
  public:
    HoldRelease(double attack, double hold, double release)
        : attackStep_(1.0 / (attack * kSampleRate)),
          holdFrames_(hold * kSampleRate),
          releaseStep_(1.0 / (release * kSampleRate)) {
        assert(attack <= hold && "a note is held at least as long as it takes to rise");
    }
    /// The level `frame` frames after the note began.
    double At(size_t frame) const {
        const auto f = static_cast<double>(frame);
        return std::max(0.0,
                        std::min(std::min(f * attackStep_, 1.0), 1.0 - (f - holdFrames_) * releaseStep_));
    }

  private:
    double attackStep_;
    double holdFrames_;
    double releaseStep_;
};

std::vector<float> Pluck(const Note& note) {
    const double release = 0.08;
    std::vector<float> out(Frames(note.duration + release));
    Phasor p(MidiToHz(note.midi));
    Decay body(0.35), second(0.12), third(0.06);
    const HoldRelease key(0.004, note.duration, release);
    for (size_t i = 0; i < out.size(); ++i) {
        const double env = body.Next() * key.At(i);
        // A bright attack that mellows: upper partials fade faster than the fundamental.
        const double tone = p.Sin() + 0.45 * second.Next() * p.Sin2() + 0.2 * third.Next() * p.Sin3();
        out[i] = static_cast<float>(env * tone);
        p.Advance();
    }
    return out;
}

std::vector<float> Pad(const Note& note) {
    const double f = MidiToHz(note.midi);
    const double attack = std::min(0.35, note.duration * 0.5);
    const double release = 0.6;
    std::vector<float> out(Frames(note.duration + release));
    // Two slightly detuned voices give the slow beating of a string section.
    Phasor a(f * 0.9985), b(f * 1.0015);
    const HoldRelease key(attack, note.duration, release);
    for (size_t i = 0; i < out.size(); ++i) {
        const double tone = 0.5 * (a.Sin() + b.Sin()) + 0.18 * (a.Sin2() + b.Sin2()) + 0.06 * b.Sin3();
        out[i] = static_cast<float>(key.At(i) * tone);
        a.Advance();
        b.Advance();
    }
    return out;
}

std::vector<float> Bass(const Note& note) {
    const double release = 0.05;
    std::vector<float> out(Frames(note.duration + release));
    Phasor p(MidiToHz(note.midi));
    Decay pluck(0.15);
    const HoldRelease key(0.006, note.duration, release);
    for (size_t i = 0; i < out.size(); ++i) {
        const double env = (0.6 + 0.4 * pluck.Next()) * key.At(i);
        out[i] = static_cast<float>(env * (p.Sin() + 0.35 * p.Sin2()));
        p.Advance();
    }
    return out;
}

std::vector<float> Bell(const Note& note) {
    const double f = MidiToHz(note.midi);
    std::vector<float> out(Frames(std::max(note.duration, 1.2)));
    // The inharmonic partial at 2.76 f is what makes it a bell rather than an organ.
    Phasor fundamental(f), strike(2.76 * f), shimmer(5.4 * f);
    Decay d1(0.5), d2(0.25), d3(0.12);
    // The strike rises over 2 ms and then rings on the partials' own decays.
    AttackDecay strikeEnv(0.002, 1e9);
    for (size_t i = 0; i < out.size(); ++i) {
        const double tone = d1.Next() * fundamental.Sin() + 0.35 * d2.Next() * strike.Sin() +
                            0.15 * d3.Next() * shimmer.Sin();
        out[i] = static_cast<float>(strikeEnv.Next() * tone);
        fundamental.Advance();
        strike.Advance();
        shimmer.Advance();
    }
    FadeEdges(out, 0.0, 0.05);
    return out;
}

std::vector<float> Kick(const Note&) {
    std::vector<float> out(Frames(0.3));
    double phase = 0.0;
    Decay sweep(0.03);
    AttackDecay env(0.002, 0.09);
    for (float& x : out) {
        phase += kTwoPi * (45.0 + 90.0 * sweep.Next()) / kSampleRate;
        x = static_cast<float>(env.Next() * Sine(phase));
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

std::vector<float> Snare(const Note&, Noise& noise) {
    std::vector<float> out(Frames(0.2));
    OnePoleHighPass high(900.0);
    Phasor body(185.0);
    Decay toneDecay(0.03), rattleDecay(0.045);
    AttackDecay env(0.001, 1e9);
    for (float& x : out) {
        const double tone = 0.5 * toneDecay.Next() * body.Sin();
        const double rattle = high.Process(noise.Next()) * rattleDecay.Next();
        x = static_cast<float>(env.Next() * (tone + 0.8 * rattle));
        body.Advance();
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

std::vector<float> Hat(const Note&, Noise& noise) {
    std::vector<float> out(Frames(0.06));
    OnePoleHighPass high(6000.0);
    AttackDecay env(0.001, 0.012);
    for (float& x : out)
        x = static_cast<float>(env.Next() * high.Process(noise.Next()));
    FadeEdges(out, 0.0, 0.01);
    return out;
}

}  // namespace

std::vector<float> RenderNote(const Note& note, Noise& noise) {
    switch (note.instrument) {
        case Instrument::Pluck:
            return Pluck(note);
        case Instrument::Pad:
            return Pad(note);
        case Instrument::Bass:
            return Bass(note);
        case Instrument::Bell:
            return Bell(note);
        case Instrument::Kick:
            return Kick(note);
        case Instrument::Snare:
            return Snare(note, noise);
        case Instrument::Hat:
            return Hat(note, noise);
    }
    return {};
}

std::vector<float> RenderNotes(const std::vector<Note>& notes, double seconds, bool wrap, Noise& noise) {
    std::vector<float> out(2 * Frames(seconds), 0.0f);
    // A song repeats the same notes many times over (a bass line on one root, an arpeggio over three
    // pitches), and all but the noisy drums sound the same every time: those are rendered once and reused.
    struct Rendered {
        Instrument instrument;
        double midi;
        double duration;
        std::vector<float> samples;
    };
    std::vector<Rendered> rendered;
    std::vector<float> noisy;
    for (const Note& note : notes) {
        const std::vector<float>* voice = nullptr;
        if (note.instrument == Instrument::Snare || note.instrument == Instrument::Hat) {
            noisy = RenderNote(note, noise);
            voice = &noisy;
        } else {
            const auto same = std::find_if(rendered.begin(), rendered.end(), [&](const Rendered& r) {
                return r.instrument == note.instrument && r.midi == note.midi && r.duration == note.duration;
            });
            if (same == rendered.end()) {
                rendered.push_back(
                    Rendered{note.instrument, note.midi, note.duration, RenderNote(note, noise)});
                voice = &rendered.back().samples;
            } else {
                voice = &same->samples;
            }
        }
        // Equal-power pan.
        const double angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
        const auto left = static_cast<float>(note.velocity * std::cos(angle));
        const auto right = static_cast<float>(note.velocity * std::sin(angle));
        if (wrap) {
            MixWrapped(out, 2, Frames(note.start), *voice, left, right);
        } else {
            MixAt(out, 2, Frames(note.start), *voice, left, right);
        }
    }
    return out;
}

}  // namespace engine::synth

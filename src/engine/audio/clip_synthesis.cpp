#include <algorithm>
#include <cassert>

#include "engine/audio/clip_synthesis_internal.h"

namespace engine::synth {

// ---- noise and filters ---------------------------------------------------------------------------------

Noise Noise::For(std::string_view name, uint64_t variation) {
    // FNV-1a: a fixed, portable hash (std::hash may differ between standard libraries).
    uint64_t hash = 1469598103934665603ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return Noise(hash ^ (variation * 0x9E3779B97F4A7C15ull));
}

float Noise::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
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
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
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
    const float norm = std::tanh(drive);
    for (float& x : samples)
        x = std::tanh(drive * x) / norm;
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float x : samples)
        largest = std::max(largest, std::fabs(x));
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& x : samples)
        x *= scale;
}

void MixWrapped(std::vector<float>& loop, int channels, size_t startFrame, const std::vector<float>& event,
                float gainLeft, float gainRight) {
    const size_t frames = loop.size() / channels;
    if (frames == 0) return;
    for (size_t i = 0; i < event.size(); ++i) {
        const size_t frame = (startFrame + i) % frames;
        if (channels == 1) {
            loop[frame] += event[i] * gainLeft;
        } else {
            loop[2 * frame] += event[i] * gainLeft;
            loop[2 * frame + 1] += event[i] * gainRight;
        }
    }
}

void MixAt(std::vector<float>& out, int channels, size_t startFrame, const std::vector<float>& event,
           float gainLeft, float gainRight) {
    const size_t frames = out.size() / channels;
    for (size_t i = 0; i < event.size() && startFrame + i < frames; ++i) {
        const size_t frame = startFrame + i;
        if (channels == 1) {
            out[frame] += event[i] * gainLeft;
        } else {
            out[2 * frame] += event[i] * gainLeft;
            out[2 * frame + 1] += event[i] * gainRight;
        }
    }
}

AudioClip MakeClip(std::string_view name, int channels, std::vector<float> samples) {
    return AudioClip::Create(std::string(name), kSampleRate, channels, std::move(samples));
}

// ---- instruments -----------------------------------------------------------------------------------------

namespace {

// A sine by rotation: one complex multiply a sample instead of a call to sin(), which is what makes a few
// seconds of chords cheap enough to build while a scene loads. Harmonics come from the identities
// sin 2x = 2 sin x cos x and sin 3x = sin x (3 - 4 sin^2 x).
class Phasor {
  public:
    explicit Phasor(double hz)
        : c_(std::cos(kTwoPi * hz / kSampleRate)), s_(std::sin(kTwoPi * hz / kSampleRate)) {}
    double Sin() const { return y_; }
    double Sin2() const { return 2.0 * y_ * x_; }
    double Sin3() const { return y_ * (3.0 - 4.0 * y_ * y_); }
    void Advance() {
        const double x = x_ * c_ - y_ * s_;
        y_ = x_ * s_ + y_ * c_;
        x_ = x;
    }

  private:
    double x_ = 1.0;
    double y_ = 0.0;
    double c_;
    double s_;
};

// exp(-t / seconds) by repeated multiplication.
class Decay {
  public:
    explicit Decay(double seconds) : factor_(std::exp(-1.0 / (seconds * kSampleRate))) {}
    double Next() {
        const double v = value_;
        value_ *= factor_;
        return v;
    }

  private:
    double value_ = 1.0;
    double factor_;
};

// Held level while the key is down, then a release to zero; `t` is seconds since the note began.
double HoldRelease(double t, double attack, double hold, double release) {
    if (t < attack) return t / attack;
    if (t < hold) return 1.0;
    return std::max(0.0, 1.0 - (t - hold) / release);
}

std::vector<float> Pluck(const Note& note) {
    const double release = 0.08;
    std::vector<float> out(Frames(note.duration + release));
    Phasor p(MidiToHz(note.midi));
    Decay body(0.35), second(0.12), third(0.06);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double env = body.Next() * HoldRelease(t, 0.004, note.duration, release);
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
    for (size_t i = 0; i < out.size(); ++i) {
        const double env = HoldRelease(TimeOf(i), attack, note.duration, release);
        const double tone = 0.5 * (a.Sin() + b.Sin()) + 0.18 * (a.Sin2() + b.Sin2()) + 0.06 * b.Sin3();
        out[i] = static_cast<float>(env * tone);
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
    for (size_t i = 0; i < out.size(); ++i) {
        const double env = (0.6 + 0.4 * pluck.Next()) * HoldRelease(TimeOf(i), 0.006, note.duration, release);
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
    for (size_t i = 0; i < out.size(); ++i) {
        const double tone = d1.Next() * fundamental.Sin() + 0.35 * d2.Next() * strike.Sin() +
                            0.15 * d3.Next() * shimmer.Sin();
        out[i] = static_cast<float>(std::min(1.0, TimeOf(i) / 0.002) * tone);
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
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        phase += kTwoPi * (45.0 + 90.0 * std::exp(-t / 0.03)) / kSampleRate;
        out[i] = static_cast<float>(AttackDecay(t, 0.002, 0.09) * std::sin(phase));
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

std::vector<float> Snare(const Note&, Noise& noise) {
    std::vector<float> out(Frames(0.2));
    OnePoleHighPass high(900.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double tone = 0.5 * std::exp(-t / 0.03) * std::sin(kTwoPi * 185.0 * t);
        const double rattle = high.Process(noise.Next()) * std::exp(-t / 0.045);
        out[i] = static_cast<float>(AttackDecay(t, 0.001, 1e9) * (tone + 0.8 * rattle));
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

std::vector<float> Hat(const Note&, Noise& noise) {
    std::vector<float> out(Frames(0.06));
    OnePoleHighPass high(6000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        out[i] = static_cast<float>(AttackDecay(t, 0.001, 0.012) * high.Process(noise.Next()));
    }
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
    for (const Note& note : notes) {
        const std::vector<float> voice = RenderNote(note, noise);
        // Equal-power pan.
        const double angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
        const auto left = static_cast<float>(note.velocity * std::cos(angle));
        const auto right = static_cast<float>(note.velocity * std::sin(angle));
        if (wrap) {
            MixWrapped(out, 2, Frames(note.start), voice, left, right);
        } else {
            MixAt(out, 2, Frames(note.start), voice, left, right);
        }
    }
    return out;
}

}  // namespace engine::synth

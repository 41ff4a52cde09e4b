// The sound effects of the clip library: weapons, blasts, impacts, engines and the interface. Mono.
#include <array>

#include "engine/audio/clip_synthesis_internal.h"

namespace engine::synth {

namespace {

std::vector<float> Silence(double seconds) {
    return std::vector<float>(Frames(seconds), 0.0f);
}

// Filtered noise comes out much quieter than the tones it is mixed with; levelling it by RMS first keeps the
// mixing weights meaningful.
void ScaleToRms(std::vector<float>& samples, double rms) {
    double sum = 0.0;
    for (float x : samples)
        sum += static_cast<double>(x) * x;
    if (sum <= 0.0) return;
    const auto scale = static_cast<float>(rms / std::sqrt(sum / samples.size()));
    for (float& x : samples)
        x *= scale;
}

std::vector<float> GunShot(Noise& noise, double pitch) {
    std::vector<float> out = Silence(0.22);
    OnePoleHighPass crackFilter(2500.0 * pitch);
    OnePoleLowPass bodyFilter(900.0 * pitch);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double crack = crackFilter.Process(noise.Next()) * AttackDecay(t, 0.0005, 0.006);
        const double body = 2.5 * bodyFilter.Process(noise.Next()) * AttackDecay(t, 0.001, 0.035);
        phase += kTwoPi * (55.0 + 140.0 * std::exp(-t / 0.012)) * pitch / kSampleRate;
        const double thump = std::sin(phase) * AttackDecay(t, 0.001, 0.03);
        out[i] = static_cast<float>(0.9 * crack + body + 0.8 * thump);
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

// A launch: a pop, a whoosh through a band that sweeps up then settles, and a low roar.
struct LaunchShape {
    double seconds;
    double peakHz;     // where the whoosh band goes at its brightest
    double settleHz;   // where it settles
    double decay;      // seconds, time constant of the fade
    double whineGain;  // a guided missile's motor whine; 0 for none
};

std::vector<float> Launch(Noise& noise, const LaunchShape& shape) {
    std::vector<float> out = Silence(shape.seconds);
    OnePoleLowPass popFilter(1200.0);
    OnePoleLowPass roarFilter(250.0);
    Biquad band = Biquad::BandPass(500.0, 1.2);
    double whinePhase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        if (i % 32 == 0) {
            const double hz =
                t < 0.25 ? 500.0 + (shape.peakHz - 500.0) * (t / 0.25)
                         : shape.settleHz + (shape.peakHz - shape.settleHz) * std::exp(-(t - 0.25) / 0.4);
            band.Retune(hz);
        }
        const double pop = 1.5 * popFilter.Process(noise.Next()) * AttackDecay(t, 0.001, 0.02);
        const double whoosh = 2.0 * band.Process(noise.Next()) * AttackDecay(t, 0.08, shape.decay);
        const double roar = 3.0 * roarFilter.Process(noise.Next()) * AttackDecay(t, 0.03, shape.decay * 0.7);
        whinePhase += kTwoPi * (1300.0 - 600.0 * std::exp(-t / 0.3)) / kSampleRate;
        const double whine = shape.whineGain * std::sin(whinePhase) * AttackDecay(t, 0.1, shape.decay * 1.4);
        out[i] = static_cast<float>(pop + whoosh + roar + whine);
    }
    FadeEdges(out, 0.0, 0.25);
    return out;
}

struct BlastShape {
    double seconds;
    double boomHz;       // where the boom's pitch settles
    double boomDecay;    // seconds
    double rumbleHz;     // the rumble's cutoff at the start; it falls from there
    double rumbleDecay;  // seconds
    int crackles;        // debris after the blast
    double crackleSpan;  // seconds over which debris falls
};

std::vector<float> Blast(Noise& noise, const BlastShape& shape) {
    std::vector<float> out = Silence(shape.seconds);
    Biquad rumble = Biquad::LowPass(shape.rumbleHz, 0.8);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        if (i % 32 == 0) rumble.Retune(150.0 + shape.rumbleHz * std::exp(-t / 0.25));
        const double crack = noise.Next() * AttackDecay(t, 0.0005, 0.012);
        phase += kTwoPi * (shape.boomHz + 1.8 * shape.boomHz * std::exp(-t / 0.15)) / kSampleRate;
        const double boom = std::sin(phase) * AttackDecay(t, 0.003, shape.boomDecay);
        const double body = 2.5 * rumble.Process(noise.Next()) * AttackDecay(t, 0.004, shape.rumbleDecay);
        out[i] = static_cast<float>(0.6 * crack + 1.1 * boom + body);
    }
    // Debris: short bright ticks, fewer and quieter as they fall.
    for (int k = 0; k < shape.crackles; ++k) {
        const double at = noise.Range(0.05, shape.crackleSpan);
        const double gain = 0.35 * std::exp(-at / (shape.crackleSpan * 0.5)) * noise.Range(0.3, 1.0);
        std::vector<float> tick = Silence(0.01);
        OnePoleHighPass high(3000.0);
        for (size_t i = 0; i < tick.size(); ++i)
            tick[i] = high.Process(noise.Next()) * AttackDecay(TimeOf(i), 0.0005, 0.002);
        MixAt(out, 1, Frames(at), tick, static_cast<float>(gain), 0.0f);
    }
    Saturate(out, 2.5f);
    FadeEdges(out, 0.0, 0.3);
    return out;
}

struct Mode {
    double hz;
    double gain;
    double decay;
};

std::vector<float> Ring(double seconds, const std::vector<Mode>& modes) {
    std::vector<float> out = Silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        double sum = 0.0;
        for (const Mode& m : modes)
            sum += m.gain * std::exp(-t / m.decay) * std::sin(kTwoPi * m.hz * t);
        out[i] = static_cast<float>(AttackDecay(t, 0.001, 1e9) * sum);
    }
    return out;
}

// A burst of filtered noise: `lowHz` 0 means no low-pass, `highHz` 0 no high-pass.
std::vector<float> Burst(Noise& noise, double seconds, double lowHz, double highHz, double attack,
                         double decay) {
    std::vector<float> out = Silence(seconds);
    OnePoleLowPass low(lowHz > 0.0 ? lowHz : 0.45 * kSampleRate);
    OnePoleHighPass high(highHz > 0.0 ? highHz : 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = noise.Next();
        if (lowHz > 0.0) x = low.Process(x);
        if (highHz > 0.0) x = high.Process(x);
        out[i] = static_cast<float>(x * AttackDecay(TimeOf(i), attack, decay));
    }
    return out;
}

std::vector<float> Thump(double seconds, double startHz, double endHz, double sweep, double decay) {
    std::vector<float> out = Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        phase += kTwoPi * (endHz + (startHz - endHz) * std::exp(-t / sweep)) / kSampleRate;
        out[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.002, decay));
    }
    return out;
}

void Add(std::vector<float>& into, const std::vector<float>& part, double gain, double atSeconds = 0.0) {
    MixAt(into, 1, Frames(atSeconds), part, static_cast<float>(gain), 0.0f);
}

AudioClip Finish(std::string_view name, std::vector<float> samples, float peak, double fadeOut) {
    FadeEdges(samples, 0.0, fadeOut);
    Normalize(samples, peak);
    return MakeClip(name, 1, std::move(samples));
}

// A steady tone with a whole number of cycles in `seconds`, so it joins itself at the loop seam.
double LoopHz(double wantedHz, double seconds) {
    return std::max(1.0, std::round(wantedHz * seconds)) / seconds;
}

}  // namespace

// ---- weapons -------------------------------------------------------------------------------------------

AudioClip MakeMachineGunShot() {
    Noise noise = Noise::For("machine_gun_shot");
    std::vector<float> shot = GunShot(noise, 1.0);
    Saturate(shot, 2.0f);
    return Finish("machine_gun_shot", std::move(shot), 0.9f, 0.03);
}

AudioClip MakeMachineGunLoop() {
    // About 800 rounds a minute: twelve shots in 0.9 s, each a little different so the loop does not buzz.
    constexpr int kShots = 12;
    constexpr double kInterval = 0.075;
    Noise noise = Noise::For("machine_gun_loop");
    std::vector<float> loop = Silence(kShots * kInterval);
    for (int k = 0; k < kShots; ++k) {
        const double pitch = noise.Range(0.94, 1.06);
        const auto gain = static_cast<float>(noise.Range(0.8, 1.0));
        MixWrapped(loop, 1, Frames(k * kInterval), GunShot(noise, pitch), gain, 0.0f);
    }
    Saturate(loop, 1.5f);
    Normalize(loop, 0.85f);
    return MakeClip("machine_gun_loop", 1, std::move(loop));
}

AudioClip MakeRocketLaunch() {
    Noise noise = Noise::For("rocket_launch");
    return Finish("rocket_launch", Launch(noise, {1.6, 1900.0, 700.0, 0.5, 0.0}), 0.9f, 0.25);
}

AudioClip MakeMissileLaunch() {
    Noise noise = Noise::For("missile_launch");
    return Finish("missile_launch", Launch(noise, {2.2, 2600.0, 1100.0, 0.75, 0.12}), 0.9f, 0.3);
}

// ---- blasts --------------------------------------------------------------------------------------------

AudioClip MakeExplosionLarge() {
    Noise noise = Noise::For("explosion_large");
    return Finish("explosion_large", Blast(noise, {3.2, 28.0, 0.45, 2200.0, 0.9, 40, 1.8}), 0.95f, 0.3);
}

AudioClip MakeExplosionSmall() {
    Noise noise = Noise::For("explosion_small");
    return Finish("explosion_small", Blast(noise, {1.4, 45.0, 0.2, 3000.0, 0.35, 15, 0.8}), 0.9f, 0.2);
}

// ---- impacts -------------------------------------------------------------------------------------------

AudioClip MakeImpactMetal() {
    Noise noise = Noise::For("impact_metal");
    std::vector<float> out =
        Ring(0.6, {{1180.0, 1.0, 0.18}, {2650.0, 0.7, 0.12}, {3920.0, 0.5, 0.08}, {5310.0, 0.3, 0.05}});
    Add(out, Burst(noise, 0.02, 0.0, 3000.0, 0.0003, 0.003), 1.2);
    return Finish("impact_metal", std::move(out), 0.8f, 0.05);
}

AudioClip MakeImpactDirt() {
    Noise noise = Noise::For("impact_dirt");
    std::vector<float> out = Burst(noise, 0.4, 500.0, 0.0, 0.001, 0.06);
    ScaleToRms(out, 0.25);
    Add(out, Thump(0.2, 120.0, 80.0, 0.02, 0.05), 0.8);
    Add(out, Burst(noise, 0.05, 0.0, 2500.0, 0.0005, 0.015), 0.3);
    // Clods falling back.
    for (int k = 0; k < 4; ++k) {
        Add(out, Burst(noise, 0.03, 1500.0, 300.0, 0.001, 0.008), noise.Range(0.2, 0.45),
            noise.Range(0.04, 0.2));
    }
    return Finish("impact_dirt", std::move(out), 0.8f, 0.04);
}

AudioClip MakeImpactConcrete() {
    Noise noise = Noise::For("impact_concrete");
    std::vector<float> out = Silence(0.35);
    std::vector<float> crack = Silence(0.1);
    Biquad band = Biquad::BandPass(2400.0, 1.5);
    for (size_t i = 0; i < crack.size(); ++i)
        crack[i] = band.Process(noise.Next()) * AttackDecay(TimeOf(i), 0.0003, 0.02);
    ScaleToRms(crack, 0.3);
    Add(out, crack, 1.0);
    std::vector<float> body = Burst(noise, 0.3, 1200.0, 0.0, 0.001, 0.05);
    ScaleToRms(body, 0.15);
    Add(out, body, 1.0);
    // Chips of stone.
    for (int k = 0; k < 3; ++k) {
        Add(out, Burst(noise, 0.015, 0.0, 4000.0, 0.0003, 0.003), noise.Range(0.2, 0.4),
            noise.Range(0.03, 0.15));
    }
    return Finish("impact_concrete", std::move(out), 0.8f, 0.04);
}

AudioClip MakeImpactFlesh() {
    Noise noise = Noise::For("impact_flesh");
    std::vector<float> out = Burst(noise, 0.3, 350.0, 0.0, 0.002, 0.04);
    ScaleToRms(out, 0.2);
    Add(out, Thump(0.25, 160.0, 90.0, 0.03, 0.05), 0.8);
    return Finish("impact_flesh", std::move(out), 0.7f, 0.04);
}

// ---- engines (loops) -----------------------------------------------------------------------------------

AudioClip MakeHeliRotorLoop() {
    // Two blades at about 4.5 turns a second: eighteen slaps in two seconds, alternately stronger.
    constexpr double kSeconds = 2.0;
    constexpr int kSlaps = 18;
    Noise noise = Noise::For("heli_rotor_loop");
    std::vector<float> loop = LoopedNoise(Frames(kSeconds), noise, 1500.0, 100.0);
    ScaleToRms(loop, 0.06);
    for (int k = 0; k < kSlaps; ++k) {
        std::vector<float> slap = Burst(noise, 0.1, 600.0, 0.0, 0.004, 0.03);
        ScaleToRms(slap, 0.35);
        Add(slap, Thump(0.1, 70.0, 62.0, 0.05, 0.035), 0.6);
        FadeEdges(slap, 0.0, 0.02);
        MixWrapped(loop, 1, Frames(k * kSeconds / kSlaps), slap, k % 2 == 0 ? 1.0f : 0.8f, 0.0f);
    }
    const double turbine = LoopHz(1650.0, kSeconds);
    const double tail = LoopHz(48.0, kSeconds);
    for (size_t i = 0; i < loop.size(); ++i) {
        const double t = TimeOf(i);
        loop[i] += static_cast<float>(
            0.04 * std::sin(kTwoPi * turbine * t) + 0.015 * std::sin(kTwoPi * 2 * turbine * t) +
            0.07 * std::sin(kTwoPi * tail * t) + 0.03 * std::sin(kTwoPi * 3 * tail * t));
    }
    Normalize(loop, 0.85f);
    return MakeClip("heli_rotor_loop", 1, std::move(loop));
}

AudioClip MakeJetLoop() {
    constexpr double kSeconds = 2.5;
    Noise noise = Noise::For("jet_loop");
    std::vector<float> roar = LoopedNoise(Frames(kSeconds), noise, 900.0, 60.0);
    ScaleToRms(roar, 0.3);
    std::vector<float> hiss = LoopedNoise(Frames(kSeconds), noise, 8000.0, 2500.0);
    ScaleToRms(hiss, 0.1);
    const double whine = LoopHz(2400.0, kSeconds);
    // Slow wobble and swell with whole cycles per loop as well.
    const double wobble = LoopHz(0.4, kSeconds);
    const double swell = LoopHz(0.8, kSeconds);
    std::vector<float> loop(roar.size());
    for (size_t i = 0; i < loop.size(); ++i) {
        const double t = TimeOf(i);
        const double tone = 0.12 * std::sin(kTwoPi * whine * t + 3.0 * std::sin(kTwoPi * wobble * t));
        loop[i] = static_cast<float>((1.0 + 0.1 * std::sin(kTwoPi * swell * t)) * (roar[i] + hiss[i]) + tone);
    }
    Normalize(loop, 0.8f);
    return MakeClip("jet_loop", 1, std::move(loop));
}

AudioClip MakeTankEngineLoop() {
    constexpr double kSeconds = 1.6;
    Noise noise = Noise::For("tank_engine_loop");
    std::vector<float> loop = LoopedNoise(Frames(kSeconds), noise, 200.0, 30.0);
    ScaleToRms(loop, 0.12);
    // A diesel firing 25 times a second, uneven from cylinder to cylinder.
    const double firing = LoopHz(25.0, kSeconds);
    const double lope = LoopHz(5.0, kSeconds);
    constexpr std::array<double, 6> kHarmonics = {1.0, 0.7, 0.5, 0.35, 0.2, 0.1};
    for (size_t i = 0; i < loop.size(); ++i) {
        const double t = TimeOf(i);
        double tone = 0.0;
        for (size_t k = 0; k < kHarmonics.size(); ++k) {
            tone += kHarmonics[k] * std::sin(kTwoPi * firing * (k + 1) * t + 0.7 * k);
        }
        loop[i] += static_cast<float>(0.25 * (1.0 + 0.25 * std::sin(kTwoPi * lope * t)) * tone);
    }
    // Track links clanking.
    for (int k = 0; k < 8; ++k) {
        std::vector<float> clank = Silence(0.04);
        Biquad band = Biquad::BandPass(1800.0, 4.0);
        for (size_t i = 0; i < clank.size(); ++i)
            clank[i] = band.Process(noise.Next()) * AttackDecay(TimeOf(i), 0.0005, 0.01);
        FadeEdges(clank, 0.0, 0.01);
        MixWrapped(loop, 1, Frames(k * kSeconds / 8 + noise.Range(0.0, 0.03)), clank,
                   static_cast<float>(noise.Range(0.6, 1.2)), 0.0f);
    }
    Saturate(loop, 1.5f);
    Normalize(loop, 0.8f);
    return MakeClip("tank_engine_loop", 1, std::move(loop));
}

// ---- interface -----------------------------------------------------------------------------------------

AudioClip MakeUiClick() {
    Noise noise = Noise::For("ui_click");
    std::vector<float> out = Ring(0.09, {{1700.0, 1.0, 0.015}});
    Add(out, Burst(noise, 0.01, 0.0, 2000.0, 0.0003, 0.002), 0.3);
    return Finish("ui_click", std::move(out), 0.7f, 0.01);
}

namespace {
std::vector<float> Tick(Noise& noise) {
    std::vector<float> out = Silence(0.05);
    Biquad band = Biquad::BandPass(3500.0, 2.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        out[i] = static_cast<float>(2.0 * band.Process(noise.Next()) * AttackDecay(t, 0.0003, 0.004) +
                                    0.4 * std::sin(kTwoPi * 2200.0 * t) * AttackDecay(t, 0.0005, 0.006));
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}
}  // namespace

AudioClip MakeTypingTick() {
    Noise noise = Noise::For("typing_tick");
    return Finish("typing_tick", Tick(noise), 0.6f, 0.01);
}

AudioClip MakeTypingLoop() {
    // One key every 0.1 s, the pace of the typewriter text.
    Noise noise = Noise::For("typing_loop");
    std::vector<float> loop = Silence(1.0);
    for (int k = 0; k < 10; ++k) {
        MixWrapped(loop, 1, Frames(k * 0.1 + noise.Range(0.0, 0.01)), Tick(noise),
                   static_cast<float>(noise.Range(0.7, 1.0)), 0.0f);
    }
    Normalize(loop, 0.6f);
    return MakeClip("typing_loop", 1, std::move(loop));
}

AudioClip MakeAlarm() {
    // Two tones, high-low-high-low; each starts and ends at zero, so the alarm also loops cleanly.
    constexpr double kSegment = 0.4;
    std::vector<float> out = Silence(4 * kSegment);
    for (int k = 0; k < 4; ++k) {
        const double hz = k % 2 == 0 ? 880.0 : 660.0;
        std::vector<float> tone = Silence(kSegment);
        for (size_t i = 0; i < tone.size(); ++i) {
            const double phase = kTwoPi * hz * TimeOf(i);
            tone[i] =
                static_cast<float>(std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase));
        }
        FadeEdges(tone, 0.01, 0.02);
        Add(out, tone, 1.0, k * kSegment);
    }
    Normalize(out, 0.7f);
    return MakeClip("alarm", 1, std::move(out));
}

}  // namespace engine::synth

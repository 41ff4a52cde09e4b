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
    // An empty or all-zero buffer has no level to scale and would lead to a division by zero.
    // Otherwise a buffer measuring 0.05 with a target of 0.3 is multiplied by 6.
    if (sum <= 0.0) return;
    const auto scale = static_cast<float>(rms / std::sqrt(sum / samples.size()));
    for (float& x : samples)
        x *= scale;
}

// Layers a high-passed crack, a low-passed body and a sine thump whose pitch slides down towards
// 55 Hz. `pitch` scales the filter cutoffs and the thump but not the envelopes, so a higher shot
// lasts just as long.
std::vector<float> GunShot(Noise& noise, double pitch) {
    std::vector<float> out = Silence(0.22);
    OnePoleHighPass crackFilter(2500.0 * pitch);
    OnePoleLowPass bodyFilter(900.0 * pitch);
    AttackDecay crackEnv(0.0005, 0.006), bodyEnv(0.001, 0.035), thumpEnv(0.001, 0.03);
    Decay sweep(0.012);
    double phase = 0.0;
    for (float& x : out) {
        const double crack = crackFilter.Process(noise.Next()) * crackEnv.Next();
        const double body = 2.5 * bodyFilter.Process(noise.Next()) * bodyEnv.Next();
        // The phase is summed from the current frequency sample by sample; multiplying a changing
        // frequency by the time instead would bend the sweep.
        phase += kTwoPi * (55.0 + 140.0 * sweep.Next()) * pitch / kSampleRate;
        const double thump = Sine(phase) * thumpEnv.Next();
        x = static_cast<float>(0.9 * crack + body + 0.8 * thump);
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

// A launch: a pop, a whoosh through a band that sweeps up then settles, and a low roar.
struct LaunchShape {
    // Length of the whole clip; the closing fade of 0.25 s in Launch is taken out of it, not
    // added.
    double seconds;
    double peakHz;     // where the whoosh band goes at its brightest
    double settleHz;   // where it settles
    double decay;      // seconds, time constant of the fade
    double whineGain;  // a guided missile's motor whine; 0 for none
};

// Three noise layers and a sine share one loop, each with its own envelope. The whoosh, roar and
// whine envelopes scale with shape.decay, so the roar dies before the whoosh and the whine
// outlasts both.
std::vector<float> Launch(Noise& noise, const LaunchShape& shape) {
    std::vector<float> out = Silence(shape.seconds);
    OnePoleLowPass popFilter(1200.0);
    OnePoleLowPass roarFilter(250.0);
    Biquad band = Biquad::BandPass(500.0, 1.2);
    AttackDecay popEnv(0.001, 0.02), whooshEnv(0.08, shape.decay), roarEnv(0.03, shape.decay * 0.7),
        whineEnv(0.1, shape.decay * 1.4);
    Decay whineSweep(0.3);
    double whinePhase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // The band moves slowly enough to be retuned every 32 samples, under a millisecond, which
        // spares recomputing the filter for each one.
        if (i % 32 == 0) {
            // Both branches give peakHz at 0.25 s, so the band does not jump. For the rocket it
            // climbs from 500 to 1900 Hz, passing 1200 at 0.125 s, then falls towards 700 and
            // stands near 1141 at 0.65 s.
            const double hz =
                t < 0.25 ? 500.0 + (shape.peakHz - 500.0) * (t / 0.25)
                         : shape.settleHz + (shape.peakHz - shape.settleHz) * std::exp(-(t - 0.25) / 0.4);
            band.Retune(hz);
        }
        const double pop = 1.5 * popFilter.Process(noise.Next()) * popEnv.Next();
        const double whoosh = 2.0 * band.Process(noise.Next()) * whooshEnv.Next();
        const double roar = 3.0 * roarFilter.Process(noise.Next()) * roarEnv.Next();
        // The whine climbs towards 1300 Hz as the sweep dies away. With whineGain 0 it is still
        // computed but adds nothing.
        whinePhase += kTwoPi * (1300.0 - 600.0 * whineSweep.Next()) / kSampleRate;
        const double whine = shape.whineGain * Sine(whinePhase) * whineEnv.Next();
        out[i] = static_cast<float>(pop + whoosh + roar + whine);
    }
    FadeEdges(out, 0.0, 0.25);
    return out;
}

// Callers fill this by position in braces, so reordering the fields would silently change the
// sounds. crackleSpan must be above 0.05, the earliest moment debris can fall, and should stay
// below `seconds` so the ticks land inside the clip.
struct BlastShape {
    double seconds;
    double boomHz;       // where the boom's pitch settles
    double boomDecay;    // seconds
    double rumbleHz;     // the rumble's cutoff at the start; it falls from there
    double rumbleDecay;  // seconds
    int crackles;        // debris after the blast
    double crackleSpan;  // seconds over which debris falls
};

// Renders the crack, boom and rumble in one pass, then drops the debris on top, and shapes the sum
// at the end so that blast and debris are saturated together.
std::vector<float> Blast(Noise& noise, const BlastShape& shape) {
    std::vector<float> out = Silence(shape.seconds);
    Biquad rumble = Biquad::LowPass(shape.rumbleHz, 0.8);
    AttackDecay crackEnv(0.0005, 0.012), boomEnv(0.003, shape.boomDecay), bodyEnv(0.004, shape.rumbleDecay);
    Decay boomSweep(0.15);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        // With rumbleHz at 2200 the cutoff starts at 2350 Hz, is near 959 after 0.25 s and sinks
        // towards 150, which keeps the filter open a little however long the blast.
        if (i % 32 == 0) rumble.Retune(150.0 + shape.rumbleHz * std::exp(-TimeOf(i) / 0.25));
        const double crack = noise.Next() * crackEnv.Next();
        phase += kTwoPi * (shape.boomHz + 1.8 * shape.boomHz * boomSweep.Next()) / kSampleRate;
        const double boom = Sine(phase) * boomEnv.Next();
        const double body = 2.5 * rumble.Process(noise.Next()) * bodyEnv.Next();
        out[i] = static_cast<float>(0.6 * crack + 1.1 * boom + body);
    }
    // Debris: short bright ticks, fewer and quieter as they fall.
    for (int k = 0; k < shape.crackles; ++k) {
        // The time is drawn first because the loudness depends on it. With a span of 1.8 s, a tick
        // at 0.9 s gets 0.35 times 0.37, about 0.13, before the random factor of 0.3 to 1.
        const double at = noise.Range(0.05, shape.crackleSpan);
        const double gain = 0.35 * std::exp(-at / (shape.crackleSpan * 0.5)) * noise.Range(0.3, 1.0);
        std::vector<float> tick = Silence(0.01);
        // Filter and envelope are made anew for each tick, so none carries over the state of the
        // one before.
        OnePoleHighPass high(3000.0);
        AttackDecay env(0.0005, 0.002);
        for (float& x : tick)
            x = static_cast<float>(high.Process(noise.Next()) * env.Next());
        MixAt(out, 1, Frames(at), tick, static_cast<float>(gain), 0.0f);
    }
    // Saturation reshapes the samples, so the fade follows it and has the last word on how the
    // clip ends.
    Saturate(out, 2.5f);
    FadeEdges(out, 0.0, 0.3);
    return out;
}

// One partial of a struck object: its frequency, its loudness relative to the others and the time
// constant of its decay in seconds.
struct Mode {
    double hz;
    double gain;
    double decay;
};

// Sums decaying sine partials in double precision and converts to float once at the end.
std::vector<float> Ring(double seconds, const std::vector<Mode>& modes) {
    // Mode by mode, so each inner loop carries only its own oscillator and decay.
    std::vector<double> sum(Frames(seconds), 0.0);
    for (const Mode& m : modes) {
        Phasor tone(m.hz);
        Decay decay(m.decay);
        for (double& x : sum) {
            x += m.gain * decay.Next() * tone.Sin();
            tone.Advance();
        }
    }
    std::vector<float> out(sum.size());
    // A decay of 1e9 s is flat for any clip length, so this envelope adds only the 1 ms attack;
    // the fading is done by each mode's own decay.
    AttackDecay env(0.001, 1e9);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(env.Next() * sum[i]);
    return out;
}

// A burst of filtered noise: `lowHz` 0 means no low-pass, `highHz` 0 no high-pass.
std::vector<float> Burst(Noise& noise, double seconds, double lowHz, double highHz, double attack,
                         double decay) {
    std::vector<float> out = Silence(seconds);
    // When a filter is switched off it still has to be constructed, so it gets a harmless cutoff,
    // here just under half the sample rate; the loop then skips it.
    OnePoleLowPass low(lowHz > 0.0 ? lowHz : 0.45 * kSampleRate);
    OnePoleHighPass high(highHz > 0.0 ? highHz : 1.0);
    AttackDecay env(attack, decay);
    for (float& sample : out) {
        float x = noise.Next();
        if (lowHz > 0.0) x = low.Process(x);
        if (highHz > 0.0) x = high.Process(x);
        sample = static_cast<float>(x * env.Next());
    }
    return out;
}

// A sine gliding from startHz to endHz, where `sweep` and `decay` are time constants in seconds.
// From 120 to 80 Hz with a sweep of 0.02, the pitch is near 95 Hz after 0.02 s.
std::vector<float> Thump(double seconds, double startHz, double endHz, double sweep, double decay) {
    std::vector<float> out = Silence(seconds);
    Decay glide(sweep);
    AttackDecay env(0.002, decay);
    double phase = 0.0;
    for (float& x : out) {
        phase += kTwoPi * (endHz + (startHz - endHz) * glide.Next()) / kSampleRate;
        x = static_cast<float>(Sine(phase) * env.Next());
    }
    return out;
}

// Mixes mono into mono, so both buffers must have one channel; the offset is in seconds and
// defaults to the start.
void Add(std::vector<float>& into, const std::vector<float>& part, double gain, double atSeconds = 0.0) {
    MixAt(into, 1, Frames(atSeconds), part, static_cast<float>(gain), 0.0f);
}

// Last step for sounds played once. The fade comes first so that the peak is measured on the
// samples that are kept. Loops in this file call MakeClip themselves, because a faded end would
// leave a dip at the seam.
AudioClip Finish(std::string_view name, std::vector<float> samples, float peak, double fadeOut) {
    FadeEdges(samples, 0.0, fadeOut);
    Normalize(samples, peak);
    return MakeClip(name, 1, std::move(samples));
}

// A steady tone with a whole number of cycles in `seconds`, so it joins itself at the loop seam.
double LoopHz(double wantedHz, double seconds) {
    // Rounds to the nearest whole cycle count: 1.1 Hz over 2 s is 2.2 cycles, so it becomes 2
    // cycles, or 1 Hz. The floor of one cycle keeps a very slow tone from rounding to 0 Hz.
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
    // Much shorter than the 0.22 s of a shot, so about three shots sound at once and their tails
    // blend.
    constexpr double kInterval = 0.075;
    Noise noise = Noise::For("machine_gun_loop");
    std::vector<float> loop = Silence(kShots * kInterval);
    for (int k = 0; k < kShots; ++k) {
        const double pitch = noise.Range(0.94, 1.06);
        const auto gain = static_cast<float>(noise.Range(0.8, 1.0));
        // The last shot starts at 0.825 s and runs to 1.045, past the 0.9 s end; wrapping carries
        // that tail round to the beginning, where a plain mix would leave a gap in the sound.
        MixWrapped(loop, 1, Frames(k * kInterval), GunShot(noise, pitch), gain, 0.0f);
    }
    Saturate(loop, 1.5f);
    Normalize(loop, 0.85f);
    return MakeClip("machine_gun_loop", 1, std::move(loop));
}

AudioClip MakeRocketLaunch() {
    Noise noise = Noise::For("rocket_launch");
    // In field order: 1.6 s long, peaking at 1900 Hz, settling at 700, decay 0.5 s and no whine.
    return Finish("rocket_launch", Launch(noise, {1.6, 1900.0, 700.0, 0.5, 0.0}), 0.9f, 0.25);
}

AudioClip MakeMissileLaunch() {
    Noise noise = Noise::For("missile_launch");
    // Longer and brighter than the rocket, and the last value turns the motor whine on.
    return Finish("missile_launch", Launch(noise, {2.2, 2600.0, 1100.0, 0.75, 0.12}), 0.9f, 0.3);
}

// ---- blasts --------------------------------------------------------------------------------------------

AudioClip MakeExplosionLarge() {
    Noise noise = Noise::For("explosion_large");
    // A low, slowly decaying boom with 40 pieces of debris spread over the first 1.8 of 3.2 s.
    return Finish("explosion_large", Blast(noise, {3.2, 28.0, 0.45, 2200.0, 0.9, 40, 1.8}), 0.95f, 0.3);
}

AudioClip MakeExplosionSmall() {
    Noise noise = Noise::For("explosion_small");
    // Set against the large blast, the boom is higher and shorter, the rumble starts brighter, and
    // 15 pieces of debris fall within 0.8 s.
    return Finish("explosion_small", Blast(noise, {1.4, 45.0, 0.2, 3000.0, 0.35, 15, 0.8}), 0.9f, 0.2);
}

// ---- impacts -------------------------------------------------------------------------------------------

AudioClip MakeImpactMetal() {
    Noise noise = Noise::For("impact_metal");
    // The partials are not whole multiples of the lowest (2650 is about 2.25 times 1180), which
    // makes the ring sound metallic rather than like a note. Higher ones are quieter and die
    // sooner.
    std::vector<float> out =
        Ring(0.6, {{1180.0, 1.0, 0.18}, {2650.0, 0.7, 0.12}, {3920.0, 0.5, 0.08}, {5310.0, 0.3, 0.05}});
    Add(out, Burst(noise, 0.02, 0.0, 3000.0, 0.0003, 0.003), 1.2);
    return Finish("impact_metal", std::move(out), 0.8f, 0.05);
}

AudioClip MakeImpactDirt() {
    Noise noise = Noise::For("impact_dirt");
    // This burst also sets the clip's length of 0.4 s. The clods below start by 0.2 s and last
    // 0.03, so they fit inside it.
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
    // The layers are mixed into an empty buffer longer than each of them, so the 0.3 s body and
    // the last chip, over by 0.165 s, both fit.
    std::vector<float> out = Silence(0.35);
    std::vector<float> crack = Silence(0.1);
    Biquad band = Biquad::BandPass(2400.0, 1.5);
    AttackDecay crackEnv(0.0003, 0.02);
    for (size_t i = 0; i < crack.size(); ++i)
        crack[i] = static_cast<float>(band.Process(noise.Next()) * crackEnv.Next());
    // Crack and body are levelled separately, each over its own length, so the crack's 0.3 against
    // the body's 0.15 sets their balance whatever the filters took away.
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
    // The low cutoff of 350 Hz, with no high-passed layer on top, keeps this impact dull where the
    // others have a bright click.
    std::vector<float> out = Burst(noise, 0.3, 350.0, 0.0, 0.002, 0.04);
    ScaleToRms(out, 0.2);
    Add(out, Thump(0.25, 160.0, 90.0, 0.03, 0.05), 0.8);
    return Finish("impact_flesh", std::move(out), 0.7f, 0.04);
}

// ---- engines (loops) -----------------------------------------------------------------------------------

AudioClip MakeHeliRotorLoop() {
    // Two blades at about 4.5 turns a second: eighteen slaps in two seconds, alternately stronger.
    constexpr double kSeconds = 2.0;
    // Must stay even: the slaps alternate between strong and weak, so the loop has to end on a
    // weak one for the strong first slap to follow it.
    constexpr int kSlaps = 18;
    Noise noise = Noise::For("heli_rotor_loop");
    std::vector<float> loop = LoopedNoise(Frames(kSeconds), noise, 1500.0, 100.0);
    ScaleToRms(loop, 0.06);
    for (int k = 0; k < kSlaps; ++k) {
        // A slap lasts 0.1 s and they come about 0.111 s apart, so they do not overlap, and fading
        // each one keeps its end from clicking against the background noise.
        std::vector<float> slap = Burst(noise, 0.1, 600.0, 0.0, 0.004, 0.03);
        ScaleToRms(slap, 0.35);
        Add(slap, Thump(0.1, 70.0, 62.0, 0.05, 0.035), 0.6);
        FadeEdges(slap, 0.0, 0.02);
        MixWrapped(loop, 1, Frames(k * kSeconds / kSlaps), slap, k % 2 == 0 ? 1.0f : 0.8f, 0.0f);
    }
    // At 2 s these come to 3300 and 96 whole cycles, and their second and third harmonics are
    // whole too. LoopHz keeps that true if kSeconds or a pitch is changed.
    const double turbine = LoopHz(1650.0, kSeconds);
    const double tail = LoopHz(48.0, kSeconds);
    Phasor turbineTone(turbine), tailTone(tail);
    for (float& x : loop) {
        x += static_cast<float>(0.04 * turbineTone.Sin() + 0.015 * turbineTone.Sin2() +
                                0.07 * tailTone.Sin() + 0.03 * tailTone.Sin3());
        turbineTone.Advance();
        tailTone.Advance();
    }
    Normalize(loop, 0.85f);
    return MakeClip("heli_rotor_loop", 1, std::move(loop));
}

AudioClip MakeJetLoop() {
    constexpr double kSeconds = 2.5;
    Noise noise = Noise::For("jet_loop");
    // Roar and hiss must be made with the same frame count, because the mixing loop below indexes
    // both by the length of the roar.
    std::vector<float> roar = LoopedNoise(Frames(kSeconds), noise, 900.0, 60.0);
    ScaleToRms(roar, 0.3);
    std::vector<float> hiss = LoopedNoise(Frames(kSeconds), noise, 8000.0, 2500.0);
    ScaleToRms(hiss, 0.1);
    const double whine = LoopHz(2400.0, kSeconds);
    // Slow wobble and swell with whole cycles per loop as well.
    const double wobble = LoopHz(0.4, kSeconds);
    // Over 2.5 s the whine makes 6000 cycles, the wobble one and the swell two, so all three are
    // back at their starting point at the seam.
    const double swell = LoopHz(0.8, kSeconds);
    std::vector<float> loop(roar.size());
    Phasor wobbleTone(wobble), swellTone(swell);
    for (size_t i = 0; i < loop.size(); ++i) {
        // The wobble shifts the phase of the whine by up to 3 radians either way, which bends its
        // pitch by little more than 1 Hz.
        const double tone = 0.12 * Sine(kTwoPi * whine * TimeOf(i) + 3.0 * wobbleTone.Sin());
        loop[i] = static_cast<float>((1.0 + 0.1 * swellTone.Sin()) * (roar[i] + hiss[i]) + tone);
        wobbleTone.Advance();
        swellTone.Advance();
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
    // Eight cycles in 1.6 s, so the engine's unevenness also meets itself at the seam.
    const double lope = LoopHz(5.0, kSeconds);
    constexpr std::array<double, 6> kHarmonics = {1.0, 0.7, 0.5, 0.35, 0.2, 0.1};
    // Harmonic by harmonic, so each pass carries only its own oscillator.
    std::vector<double> tone(loop.size(), 0.0);
    for (size_t k = 0; k < kHarmonics.size(); ++k) {
        // Whole multiples of a frequency that fits the loop fit it as well, so each harmonic
        // closes cleanly.
        Phasor harmonic(firing * (k + 1), 0.7 * k);
        for (double& x : tone) {
            x += kHarmonics[k] * harmonic.Sin();
            harmonic.Advance();
        }
    }
    Phasor lopeTone(lope);
    for (size_t i = 0; i < loop.size(); ++i) {
        // The lope moves the tone's weight between about 0.19 and 0.31, around 0.25.
        loop[i] += static_cast<float>(0.25 * (1.0 + 0.25 * lopeTone.Sin()) * tone[i]);
        lopeTone.Advance();
    }
    // Track links clanking.
    for (int k = 0; k < 8; ++k) {
        std::vector<float> clank = Silence(0.04);
        Biquad band = Biquad::BandPass(1800.0, 4.0);
        AttackDecay env(0.0005, 0.01);
        for (float& x : clank)
            x = static_cast<float>(band.Process(noise.Next()) * env.Next());
        FadeEdges(clank, 0.0, 0.01);
        MixWrapped(loop, 1, Frames(k * kSeconds / 8 + noise.Range(0.0, 0.03)), clank,
                   static_cast<float>(noise.Range(0.6, 1.2)), 0.0f);
    }
    Saturate(loop, 1.5f);
    // Saturation changes the level, so the peak is set after it.
    Normalize(loop, 0.8f);
    return MakeClip("tank_engine_loop", 1, std::move(loop));
}

// ---- interface -----------------------------------------------------------------------------------------

AudioClip MakeUiClick() {
    Noise noise = Noise::For("ui_click");
    // A single partial gone within a few hundredths of a second, heard as a tap rather than a
    // tone.
    std::vector<float> out = Ring(0.09, {{1700.0, 1.0, 0.015}});
    Add(out, Burst(noise, 0.01, 0.0, 2000.0, 0.0003, 0.002), 0.3);
    return Finish("ui_click", std::move(out), 0.7f, 0.01);
}

namespace {
// One key stroke, shared by the single tick and the typing loop. The filter starts fresh on every
// call while the caller's noise runs on, so successive strokes differ slightly.
std::vector<float> Tick(Noise& noise) {
    std::vector<float> out = Silence(0.05);
    Biquad band = Biquad::BandPass(3500.0, 2.0);
    AttackDecay clickEnv(0.0003, 0.004), toneEnv(0.0005, 0.006);
    Phasor tone(2200.0);
    for (float& x : out) {
        x = static_cast<float>(2.0 * band.Process(noise.Next()) * clickEnv.Next() +
                               0.4 * tone.Sin() * toneEnv.Next());
        tone.Advance();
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
    // A stroke starts at most 0.01 s late and lasts 0.05, so the tenth ends by 0.96 s, and
    // neighbours, at least 0.09 s apart, never overlap.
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
        // Both pitches fit a segment in whole cycles: 880 Hz makes 352 in 0.4 s and 660 Hz makes
        // 264. The fifth harmonic runs on its own oscillator.
        Phasor first(hz), fifth(5 * hz);
        for (float& x : tone) {
            x = static_cast<float>(first.Sin() + 0.3 * first.Sin3() + 0.12 * fifth.Sin());
            first.Advance();
            fifth.Advance();
        }
        // Fading each segment at both ends hides the pitch change, since the segments are laid end
        // to end without overlap.
        FadeEdges(tone, 0.01, 0.02);
        Add(out, tone, 1.0, k * kSegment);
    }
    // The segments are already faded, so the clip needs only its level set and skips Finish.
    Normalize(out, 0.7f);
    return MakeClip("alarm", 1, std::move(out));
}

}  // namespace engine::synth

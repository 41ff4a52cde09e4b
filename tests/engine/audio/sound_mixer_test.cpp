// The mixer against what SDL_mixer's channels gave: every clip converted whole to the device's format, then
// each channel added in order at its volume through SDL's mixing. The device asks for blocks of any size.
#include "engine/audio/sound_mixer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

// Two tests drive SoundMixer directly, without opening an audio device. The first plays
// pseudo-random clips in blocks of a chosen size and compares the output sample for sample with a
// reference built here, where a clip is widened to stereo by SDL's converter and added with
// SDL_MixAudioFormat. The second follows two channels through play, pause, resume, loop and halt.
// Clips and mixer share this rate, so no resampling enters the comparison.
constexpr int kRate = 44100;

// Loud noise with a slow swell, so that two clips together clip and rounding shows everywhere.
AudioClip Noise(const char* name, int channels, size_t frames, unsigned seed) {
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    unsigned state = seed;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same samples on every run.
        state = state * 1664525u + 1013904223u;
        // The index counts interleaved samples, so one swell lasts 9000 frames in a mono clip but
        // 4500 in a stereo one.
        const float swell = 0.4f + 0.6f * static_cast<float>(i % 9000) / 9000.0f;
        // Dropping the low 8 bits leaves 24, a value from 0 up to 2^24 - 1; dividing by 2^23 and
        // subtracting 1 maps that to -1 up to just under 1.
        samples[i] = swell * (static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f);
    }
    return AudioClip::Create(name, kRate, channels, samples);
}

std::vector<int16_t> StereoAsTheMixerHadIt(const AudioClip& clip) {
    if (clip.channels() == 2) return clip.samples();
    SDL_AudioCVT cvt;
    // A result of 1 means a conversion is needed and set up; 0 would mean nothing to do and -1 an
    // error.
    EXPECT_EQ(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kRate, AUDIO_S16SYS, 2, kRate), 1);
    const size_t bytes = clip.samples().size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs len_mult times the input size although the input
    // fills just its start.
    std::vector<uint8_t> buffer(bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), clip.samples().data(), bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    std::vector<int16_t> stereo(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    std::memcpy(stereo.data(), buffer.data(), static_cast<size_t>(cvt.len_cvt));
    return stereo;
}

struct Voice {
    AudioClip clip;
    bool loop;
    int volume;
};

// Repeats the mix one voice at a time. SDL saturates to 16 bits after each addition, so once
// voices clip, the order of the list affects the result and has to match the mixer's channel
// order.
std::vector<int16_t> Expected(const std::vector<Voice>& voices, size_t frames) {
    std::vector<int16_t> mixed(frames * 2, 0);
    for (const Voice& voice : voices) {
        const std::vector<int16_t> stereo = StereoAsTheMixerHadIt(voice.clip);
        std::vector<int16_t> played(frames * 2, 0);
        // For example, the 5037-frame mono clip becomes 10074 stereo samples and stops there out
        // of 24000, leaving silence after it, while a loop fills the whole length by wrapping its
        // index.
        const size_t length = voice.loop ? played.size() : std::min(played.size(), stereo.size());
        for (size_t i = 0; i < length; ++i)
            played[i] = stereo[i % stereo.size()];
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(mixed.data()),
                           reinterpret_cast<const Uint8*>(played.data()), AUDIO_S16SYS,
                           static_cast<Uint32>(length * sizeof(int16_t)), voice.volume);
    }
    return mixed;
}

TEST(SoundMixer, MixesTheSamplesTheStereoCopiesOfTheClipsGave) {
    const AudioClip mono = Noise("mono", 1, 5037, 1);
    const AudioClip other = Noise("other", 1, 3001, 2);
    const AudioClip stereo = Noise("stereo", 2, 4099, 3);
    const struct {
        const char* name;
        size_t block;  // frames the device asks for at a time
        std::vector<Voice> voices;
    } cases[] = {
        {"one mono clip to its end", 1024, {{mono, false, SoundMixer::kFullVolume}}},
        {"a mono loop asked for in odd blocks", 441, {{mono, true, 77}}},
        {"mono over stereo, clipping", 1000, {{stereo, true, 128}, {mono, false, 128}, {other, true, 100}}},
        {"the same clip twice, silent and loud", 333, {{other, true, 0}, {other, false, 128}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Two channels to start with and at most eight, so the case with three voices also makes
        // the mixer grow.
        SoundMixer mixer(AUDIO_S16SYS, kRate, 2, 2, 8);
        for (const Voice& voice : test.voices)
            ASSERT_TRUE(mixer.Play(mixer.FreeChannel(), voice.clip, voice.loop, voice.volume));
        const size_t frames = 12000;
        std::vector<int16_t> mixed(frames * 2, 0);
        for (size_t frame = 0; frame < frames; frame += test.block) {
            // The last block is cut to what remains: with blocks of 441 frames, 27 of them cover
            // 11907 and the final one asks for 93.
            const size_t count = std::min(test.block, frames - frame);
            // A frame is two 16-bit samples: it advances the pointer by 2 elements but counts as 4
            // bytes.
            mixer.Mix(reinterpret_cast<uint8_t*>(mixed.data() + frame * 2), static_cast<int>(count * 4));
        }
        const std::vector<int16_t> expected = Expected(test.voices, frames);
        size_t differing = 0;
        for (size_t i = 0; i < mixed.size(); ++i) {
            // The count covers all mismatches, but just the first three are printed, so a broken
            // mix does not flood the log.
            if (mixed[i] != expected[i] && ++differing <= 3)
                ADD_FAILURE() << "sample " << i << " is " << mixed[i] << ", SDL_mixer's " << expected[i];
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST(SoundMixer, AClipPlaysToItsEndAndFreesItsChannelUnlessItLoops) {
    SoundMixer mixer(AUDIO_S16SYS, kRate, 2, 1, 2);
    const AudioClip shot = Noise("shot", 1, 1500, 4);
    ASSERT_EQ(mixer.FreeChannel(), 0);
    ASSERT_TRUE(mixer.Play(0, shot, false, 128));
    // Busy channels make the mixer grow, up to its most.
    ASSERT_EQ(mixer.FreeChannel(), 1);
    ASSERT_TRUE(mixer.Play(1, shot, true, 128));
    EXPECT_EQ(mixer.FreeChannel(), -1);
    // A paused channel keeps its place and is not free.
    mixer.Pause(1);
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPaused(1));
    std::vector<int16_t> block(2 * 2000, 0);
    // A block of 2000 frames outlasts the 1500-frame clip, so one call ends channel 0; channel 1
    // is paused and stays taken.
    mixer.Mix(reinterpret_cast<uint8_t*>(block.data()), static_cast<int>(block.size() * sizeof(int16_t)));
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_EQ(mixer.FreeChannel(), 0);
    mixer.Resume(1);
    // Again longer than the clip, so the resumed loop has to wrap round its end to remain playing.
    mixer.Mix(reinterpret_cast<uint8_t*>(block.data()), static_cast<int>(block.size() * sizeof(int16_t)));
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.Halt(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
}

}  // namespace
}  // namespace engine

#include "engine/audio/sound_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Frames of a mono clip converted at a time.
constexpr size_t kPieceFrames = 1024;
// SDL converts the bulk of a buffer with vector instructions and its last few samples one by one, which can
// round differently. Pieces that start and end on this many frames from the clip's start (or at its end)
// split the clip exactly where converting it whole does, so every sample comes out the same.
constexpr size_t kPieceAlignment = 64;

size_t AlignDown(size_t frame) {
    return frame / kPieceAlignment * kPieceAlignment;
}

size_t AlignUp(size_t frame) {
    return AlignDown(frame + kPieceAlignment - 1);
}

}  // namespace

struct SoundMixer::Sound {
    AudioClip clip;
    // Samples in the device's format: the clip's own, or its whole conversion in `converted`; null for a
    // clip converted piece by piece with `pieces`.
    const uint8_t* bytes = nullptr;
    std::vector<uint8_t> converted;
    SDL_AudioCVT pieces{};
    size_t frames = 0;  // at the device's rate
};

SoundMixer::SoundMixer(uint16_t format, int frequency, int channels, int initialChannels, int mostChannels)
    : format_(format),
      frequency_(frequency),
      deviceChannels_(channels),
      frameBytes_(static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels)),
      mostChannels_(mostChannels),
      channels_(static_cast<size_t>(initialChannels)) {}

SoundMixer::~SoundMixer() = default;

const SoundMixer::Sound* SoundMixer::SoundFor(const AudioClip& clip) {
    auto found = sounds_.find(clip.id());
    if (found != sounds_.end()) return found->second.get();
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(), format_,
                          static_cast<Uint8>(deviceChannels_), frequency_);
    if (built < 0) {
        spdlog::error("audio: cannot convert clip '{}': {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    sound->clip = clip;
    const size_t inputBytes = clip.samples().size() * sizeof(int16_t);
    const auto* samples = reinterpret_cast<const uint8_t*>(clip.samples().data());
    if (built == 0) {
        sound->bytes = samples;
        sound->frames = clip.frameCount();
    } else if (clip.channels() == 1 && deviceChannels_ == 2 && clip.sampleRate() == frequency_) {
        sound->pieces = cvt;
        sound->frames = clip.frameCount();
        const size_t pieceBytes = (kPieceFrames + 2 * kPieceAlignment) * sizeof(int16_t);
        scratch_.resize(
            std::max(scratch_.size(), pieceBytes * static_cast<size_t>(std::max(1, cvt.len_mult))));
    } else {
        sound->converted.resize(inputBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(sound->converted.data(), samples, inputBytes);
        cvt.buf = sound->converted.data();
        cvt.len = static_cast<int>(inputBytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            spdlog::error("audio: cannot convert clip '{}': {}", clip.name(), SDL_GetError());
            return nullptr;
        }
        // The conversion needed room to work in; the sound itself is kept at its converted length.
        sound->converted.resize(static_cast<size_t>(cvt.len_cvt));
        sound->converted.shrink_to_fit();
        sound->bytes = sound->converted.data();
        sound->frames = sound->converted.size() / frameBytes_;
    }
    return sounds_.emplace(clip.id(), std::move(sound)).first->second.get();
}

int SoundMixer::FreeChannel() {
    const std::lock_guard lock(mutex_);
    for (size_t channel = 0; channel < channels_.size(); ++channel) {
        if (!channels_[channel].sound) return static_cast<int>(channel);
    }
    const size_t count = channels_.size();
    const size_t grown = std::min(static_cast<size_t>(mostChannels_), std::max<size_t>(1, count * 2));
    if (grown <= count) return -1;
    channels_.resize(grown);
    return static_cast<int>(count);
}

bool SoundMixer::Play(int channel, const AudioClip& clip, bool loop, int volume) {
    const std::lock_guard lock(mutex_);
    const Sound* sound = SoundFor(clip);
    if (!sound || sound->frames == 0) return false;
    channels_.at(static_cast<size_t>(channel)) = {sound, 0, loop, false, std::clamp(volume, 0, kFullVolume)};
    return true;
}

void SoundMixer::Halt(int channel) {
    const std::lock_guard lock(mutex_);
    channels_.at(static_cast<size_t>(channel)).sound = nullptr;
}

void SoundMixer::Pause(int channel) {
    const std::lock_guard lock(mutex_);
    channels_.at(static_cast<size_t>(channel)).paused = true;
}

void SoundMixer::Resume(int channel) {
    const std::lock_guard lock(mutex_);
    channels_.at(static_cast<size_t>(channel)).paused = false;
}

void SoundMixer::SetVolume(int channel, int volume) {
    const std::lock_guard lock(mutex_);
    channels_.at(static_cast<size_t>(channel)).volume = std::clamp(volume, 0, kFullVolume);
}

bool SoundMixer::IsPlaying(int channel) const {
    const std::lock_guard lock(mutex_);
    return channels_.at(static_cast<size_t>(channel)).sound != nullptr;
}

bool SoundMixer::IsPaused(int channel) const {
    const std::lock_guard lock(mutex_);
    return channels_.at(static_cast<size_t>(channel)).paused;
}

void SoundMixer::Mix(uint8_t* stream, int bytes) {
    const std::lock_guard lock(mutex_);
    const size_t frames = static_cast<size_t>(std::max(0, bytes)) / frameBytes_;
    for (Channel& channel : channels_) {
        if (channel.sound && !channel.paused) MixChannel(channel, stream, frames);
    }
}

void SoundMixer::MixChannel(Channel& channel, uint8_t* stream, size_t frames) {
    size_t mixed = 0;
    while (mixed < frames && channel.sound) {
        size_t count = frames - mixed;
        const uint8_t* samples = Piece(*channel.sound, channel.frame, count);
        SDL_MixAudioFormat(stream + mixed * frameBytes_, samples, format_,
                           static_cast<Uint32>(count * frameBytes_), channel.volume);
        mixed += count;
        channel.frame += count;
        if (channel.frame == channel.sound->frames) {
            channel.frame = 0;
            if (!channel.loop) channel.sound = nullptr;
        }
    }
}

// The device's samples of `sound` from `frame` on: at most `frames`, which is set to how many there are.
const uint8_t* SoundMixer::Piece(const Sound& sound, size_t frame, size_t& frames) {
    if (sound.bytes) {
        frames = std::min(frames, sound.frames - frame);
        return sound.bytes + frame * frameBytes_;
    }
    const size_t start = AlignDown(frame);
    const size_t end = std::min(sound.frames, AlignUp(frame + std::min(frames, kPieceFrames)));
    const size_t inputBytes = (end - start) * sizeof(int16_t);
    std::memcpy(scratch_.data(), sound.clip.samples().data() + start, inputBytes);
    SDL_AudioCVT cvt = sound.pieces;
    cvt.buf = scratch_.data();
    cvt.len = static_cast<int>(inputBytes);
    // A conversion SDL built fails only without a buffer.
    SDL_ConvertAudio(&cvt);
    frames = std::min(frames, end - frame);
    return scratch_.data() + (frame - start) * frameBytes_;
}

}  // namespace engine

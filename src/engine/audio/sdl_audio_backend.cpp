#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kInitialChannels = 32;
// Far more than the game ever sounds at once; past this a new sound is dropped (its timing still runs).
constexpr int kMaxChannels = 256;

// The mixer's device is one per process.
bool mixerOpen = false;

void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

// Without a sound card libasound prints a dozen lines of its own to stderr before SDL hears of the failure,
// which is logged once instead. The library is looked up at run time: where there is none, nothing prints.
void QuietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void* const library = SDL_LoadObject("libasound.so.2");
    if (!library) return;
    if (auto setHandler =
            reinterpret_cast<SetHandler>(SDL_LoadFunction(library, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsaMessage);
    SDL_ClearError();
}

bool OpenDevice(std::string& error) {
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The mixer does not fall back by itself when the chosen driver has no device, so SDL audio starts over on
// the dummy driver. The override lasts only for this one start; the environment's choice comes back
// afterwards.
bool OpenOnDummyDriver(std::string& error) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenDevice(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

int VolumeOf(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudioBackend::State {
    struct Chunk {
        // A clip already in the device's format is played from its own samples, which the clip handle keeps
        // alive; any other is converted once into `bytes`.
        AudioClip clip;
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    std::string driver;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::map<uint64_t, Chunk> chunks;   // by clip id
    std::vector<VoiceId> channelOwner;  // 0: nobody
    std::unordered_map<VoiceId, int> voiceChannel;

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto found = chunks.find(clip.id());
        if (found != chunks.end()) return found->second.chunk;
        SDL_AudioCVT cvt;
        const int built =
            SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(),
                              format, static_cast<Uint8>(channels), frequency);
        if (built < 0) {
            spdlog::error("audio: cannot convert clip '{}': {}", clip.name(), SDL_GetError());
            return nullptr;
        }
        const size_t inputBytes = clip.samples().size() * sizeof(int16_t);
        Chunk entry;
        Uint8* played = nullptr;
        if (built == 0) {
            entry.clip = clip;
            // The mixer only reads a chunk's samples.
            played = reinterpret_cast<Uint8*>(const_cast<int16_t*>(entry.clip.samples().data()));
        } else {
            entry.bytes.resize(inputBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
            std::memcpy(entry.bytes.data(), clip.samples().data(), inputBytes);
            cvt.buf = entry.bytes.data();
            cvt.len = static_cast<int>(inputBytes);
            if (SDL_ConvertAudio(&cvt) != 0) {
                spdlog::error("audio: cannot convert clip '{}': {}", clip.name(), SDL_GetError());
                return nullptr;
            }
            // The conversion needed room to work in; the sound itself is kept at its converted length.
            entry.bytes.resize(static_cast<size_t>(cvt.len_cvt));
            entry.bytes.shrink_to_fit();
            played = entry.bytes.data();
        }
        const auto playedBytes = static_cast<Uint32>(built == 0 ? inputBytes : entry.bytes.size());
        entry.chunk = Mix_QuickLoad_RAW(played, playedBytes);
        if (!entry.chunk) {
            spdlog::error("audio: cannot load clip '{}': {}", clip.name(), Mix_GetError());
            return nullptr;
        }
        return chunks.emplace(clip.id(), std::move(entry)).first->second.chunk;
    }

    int FreeChannel() {
        for (int channel = 0; channel < static_cast<int>(channelOwner.size()); ++channel) {
            // A channel still playing out a released voice's last samples is not free yet.
            if (!Mix_Playing(channel)) return channel;
        }
        const int count = static_cast<int>(channelOwner.size());
        if (count >= kMaxChannels) return -1;
        const int grown = Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
        channelOwner.resize(static_cast<size_t>(grown), 0);
        return grown > count ? count : -1;
    }

    // The channel of a voice still playing it; -1 when the voice has none.
    int ChannelOf(VoiceId voice) const {
        auto found = voiceChannel.find(voice);
        if (found == voiceChannel.end()) return -1;
        return channelOwner[static_cast<size_t>(found->second)] == voice ? found->second : -1;
    }

    void Forget(VoiceId voice) {
        auto found = voiceChannel.find(voice);
        if (found == voiceChannel.end()) return;
        if (channelOwner[static_cast<size_t>(found->second)] == voice)
            channelOwner[static_cast<size_t>(found->second)] = 0;
        voiceChannel.erase(found);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (mixerOpen) {
        error = "an SDL mixer is already open in this process";
        return nullptr;
    }
    std::string deviceError;
    if (!OpenDevice(deviceError)) {
        std::string dummyError;
        if (!OpenOnDummyDriver(dummyError)) {
            error = "cannot open an audio device (" + deviceError + "), nor the dummy driver (" + dummyError +
                    ")";
            return nullptr;
        }
        spdlog::warn("audio: no sound device ({}); playing on SDL's dummy driver, unheard", deviceError);
    }
    auto state = std::make_unique<State>();
    const char* driver = SDL_GetCurrentAudioDriver();
    state->driver = driver ? driver : "";
    Mix_QuerySpec(&state->frequency, &state->format, &state->channels);
    state->channelOwner.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    mixerOpen = true;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(state)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, entry] : state_->chunks)
        Mix_FreeChunk(entry.chunk);
    state_->chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

std::string SdlAudioBackend::name() const {
    return "sdl:" + state_->driver;
}

const std::string& SdlAudioBackend::driver() const {
    return state_->driver;
}

bool SdlAudioBackend::IsSounding(VoiceId voice) const {
    const int channel = state_->ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlAudioBackend::Start(VoiceId voice, const AudioClip& clip, bool loop, float gain) {
    Stop(voice);
    if (!clip || clip.frameCount() == 0) return;
    Mix_Chunk* chunk = state_->ChunkFor(clip);
    if (!chunk) return;
    const int channel = state_->FreeChannel();
    if (channel < 0) {
        spdlog::debug("audio: every mixer channel is busy; '{}' is not heard", clip.name());
        return;
    }
    // Volume first, so the sound never starts with the previous voice's level.
    Mix_Volume(channel, VolumeOf(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        spdlog::debug("audio: cannot play '{}': {}", clip.name(), Mix_GetError());
        return;
    }
    state_->channelOwner[static_cast<size_t>(channel)] = voice;
    state_->voiceChannel[voice] = channel;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
    state_->Forget(voice);
}

void SdlAudioBackend::Release(VoiceId voice) {
    state_->Forget(voice);
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, VolumeOf(gain));
}

void SdlAudioBackend::Pause(VoiceId voice) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) Mix_Resume(channel);
}

}  // namespace engine

#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_mixer.h"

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
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * SoundMixer::kFullVolume));
}

}  // namespace

struct SdlAudioBackend::State {
    std::string driver;
    std::unique_ptr<SoundMixer> mixer;
    std::vector<VoiceId> channelOwner;  // 0: nobody
    std::unordered_map<VoiceId, int> voiceChannel;

    static void MixInto(void* mixer, Uint8* stream, int bytes) {
        static_cast<SoundMixer*>(mixer)->Mix(stream, bytes);
    }

    int FreeChannel() {
        const int channel = mixer->FreeChannel();
        if (channel >= static_cast<int>(channelOwner.size()))
            channelOwner.resize(static_cast<size_t>(channel) + 1, 0);
        return channel;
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
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    state->mixer = std::make_unique<SoundMixer>(format, frequency, channels, kInitialChannels, kMaxChannels);
    state->channelOwner.assign(kInitialChannels, 0);
    // The mixer's own channels would need every clip in the device's format, stereo copies of mono ones
    // included; ours mix in the slot the mixer leaves for music, which the game does not otherwise use.
    Mix_HookMusic(&State::MixInto, state->mixer.get());
    mixerOpen = true;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(state)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The hook is taken off under the device's lock: no callback mixes once this returns.
    Mix_HookMusic(nullptr, nullptr);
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
    return channel >= 0 && state_->mixer->IsPlaying(channel) && !state_->mixer->IsPaused(channel);
}

void SdlAudioBackend::Start(VoiceId voice, const AudioClip& clip, bool loop, float gain) {
    Stop(voice);
    if (!clip || clip.frameCount() == 0) return;
    const int channel = state_->FreeChannel();
    if (channel < 0) {
        spdlog::debug("audio: every mixer channel is busy; '{}' is not heard", clip.name());
        return;
    }
    if (!state_->mixer->Play(channel, clip, loop, VolumeOf(gain))) return;
    state_->channelOwner[static_cast<size_t>(channel)] = voice;
    state_->voiceChannel[voice] = channel;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) state_->mixer->Halt(channel);
    state_->Forget(voice);
}

void SdlAudioBackend::Release(VoiceId voice) {
    state_->Forget(voice);
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) state_->mixer->SetVolume(channel, VolumeOf(gain));
}

void SdlAudioBackend::Pause(VoiceId voice) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) state_->mixer->Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) state_->mixer->Resume(channel);
}

}  // namespace engine

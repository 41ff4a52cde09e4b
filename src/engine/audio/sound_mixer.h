#pragma once
// The sounds of an SDL audio device, mixed channel by channel in the device's callback to the very samples
// SDL_mixer's own channels give: each channel at its volume through SDL's mixing, in channel order. A clip
// already in the device's format is read from its own samples; a mono clip on a stereo device is converted
// piece by piece as it plays, so no stereo copy of it is kept; any other clip is converted once, whole.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class SoundMixer {
  public:
    /// Volumes run 0..kFullVolume.
    static constexpr int kFullVolume = 128;

    /// Mixes into a device of `format` (an SDL audio format), `frequency` frames/s and `channels`; starts
    /// with `initialChannels` mixer channels and grows to at most `mostChannels`.
    SoundMixer(uint16_t format, int frequency, int channels, int initialChannels, int mostChannels);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    /// The lowest channel playing nothing (paused counts as playing), growing the channels when all are
    /// busy; -1 when they cannot grow.
    int FreeChannel();
    /// Plays the clip from its start on the channel, over whatever it played, looping for ever when `loop`.
    /// False, with the reason logged, when the clip cannot be converted to the device's format.
    bool Play(int channel, const AudioClip& clip, bool loop, int volume);
    void Halt(int channel);
    void Pause(int channel);
    void Resume(int channel);
    void SetVolume(int channel, int volume);
    /// Playing or paused, and not yet at its end.
    bool IsPlaying(int channel) const;
    bool IsPaused(int channel) const;

    /// Adds every playing channel's next samples to `stream`, `bytes` long in the device's format; the
    /// device's callback calls this on its own thread.
    void Mix(uint8_t* stream, int bytes);

  private:
    struct Sound;
    struct Channel {
        const Sound* sound = nullptr;  // null: free
        size_t frame = 0;              // the next frame to mix
        bool loop = false;
        bool paused = false;
        int volume = kFullVolume;
    };

    const Sound* SoundFor(const AudioClip& clip);
    void MixChannel(Channel& channel, uint8_t* stream, size_t frames);
    const uint8_t* Piece(const Sound& sound, size_t frame, size_t& frames);

    const uint16_t format_;
    const int frequency_;
    const int deviceChannels_;
    const size_t frameBytes_;
    const int mostChannels_;
    mutable std::mutex mutex_;
    std::map<uint64_t, std::unique_ptr<Sound>> sounds_;  // by clip id
    std::vector<Channel> channels_;
    std::vector<uint8_t> scratch_;  // a mono piece converted to stereo
};

}  // namespace engine

#pragma once
// A handle to a sound: 16-bit samples, mono or interleaved stereo, that never change once made. Copies share
// the samples, so behaviours hold clips by value. Sixteen bits are what the sound card plays; keeping the
// synthesized floats as well would double every clip's memory for nothing heard.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/field_codec.h"

namespace engine {

/// How data names a clip of the library: "sfx:explosion_large".
inline constexpr std::string_view kAudioClipPrefix = "sfx:";

class AudioClip {
  public:
    AudioClip() = default;
    /// The sample value of 1.0; samples lie in -kFullScale..kFullScale.
    static constexpr int kFullScale = 32767;

    /// A clip over `samples` in -1..1 (interleaved when `channels` is 2), rounded to 16 bits, louder ones
    /// clipped; `channels` is 1 or 2, `sampleRate` > 0.
    static AudioClip Create(std::string name, int sampleRate, int channels,
                            const std::vector<float>& samples);

    explicit operator bool() const { return data_ != nullptr; }
    /// Empty for an empty handle.
    const std::string& name() const;
    /// Frames per second; 0 for an empty handle.
    int sampleRate() const { return data_ ? data_->sampleRate : 0; }
    /// 1 or 2; 0 for an empty handle.
    int channels() const { return data_ ? data_->channels : 0; }
    /// Interleaved samples in -kFullScale..kFullScale; empty for an empty handle.
    const std::vector<int16_t>& samples() const;
    /// Sample frames (one sample per channel).
    size_t frameCount() const { return data_ ? data_->samples.size() / data_->channels : 0; }
    /// Seconds; 0 for an empty handle.
    double length() const { return data_ ? static_cast<double>(frameCount()) / data_->sampleRate : 0.0; }
    /// Distinct for every clip made in this process; 0 for an empty handle.
    uint64_t id() const { return data_ ? data_->id : 0; }

    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.id() == b.id(); }

  private:
    struct Data {
        std::string name;
        int sampleRate = 0;
        int channels = 0;
        std::vector<int16_t> samples;
        uint64_t id = 0;
    };
    std::shared_ptr<const Data> data_;
};

/// Data says "sfx:NAME" for a clip of the runtime's library, or null for none.
template <>
struct FieldCodec<AudioClip> {
    static bool Decode(const Json& value, AudioClip& out, DecodeContext& context);
    static Json Encode(const AudioClip& value, const Runtime& runtime);
};

}  // namespace engine

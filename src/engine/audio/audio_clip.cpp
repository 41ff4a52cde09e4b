/*
 * Turns floating-point samples into shared 16-bit clips and translates clip handles to and from
 * their text form in data. Create fills a private block and only then stores it as const, so
 * copies can share it without locking. The codec looks a name up in the runtime's library and
 * writes it back with the same prefix.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/reflect/builtin_codecs.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Starts at 1 because id() answers 0 for an empty handle, and equality compares nothing but ids.
std::atomic<uint64_t> nextClipId{1};
const std::string kNoName;
const std::vector<int16_t> kNoSamples;
}  // namespace

AudioClip AudioClip::Create(std::string name, int sampleRate, int channels,
                            const std::vector<float>& samples) {
    assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
    assert(sampleRate > 0 && "a clip needs a sample rate");
    assert(samples.size() % static_cast<size_t>(channels) == 0 && "stereo samples come in pairs");
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->sampleRate = sampleRate;
    data->channels = channels;
    data->samples.resize(samples.size());
    // Clamping comes before rounding so the result fits int16_t: 0.5 becomes 16383.5 and rounds to
    // 16384, while 1.7 stops at 32767.
    std::transform(samples.begin(), samples.end(), data->samples.begin(), [](float x) {
        assert(std::isfinite(x) && "a synthesized sample is a number");
        return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * kFullScale));
    });
    data->id = nextClipId.fetch_add(1, std::memory_order_relaxed);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

const std::string& AudioClip::name() const {
    return data_ ? data_->name : kNoName;
}

const std::vector<int16_t>& AudioClip::samples() const {
    return data_ ? data_->samples : kNoSamples;
}

bool FieldCodec<AudioClip>::Decode(const Json& value, AudioClip& out, DecodeContext& context) {
    if (value.is_null()) {
        out = AudioClip();
        return true;
    }
    if (!value.is_string() || !value.get<std::string>().starts_with(kAudioClipPrefix)) {
        return context.Fail("expected an audio clip such as \"sfx:explosion_large\", got " + value.dump());
    }
    const std::string text = value.get<std::string>();
    // Find expects the bare name, so the prefix checked above is cut off; `text` must outlive this
    // view.
    AudioClip clip =
        context.runtime().audio().clips().Find(std::string_view(text).substr(kAudioClipPrefix.size()));
    if (!clip) return context.Fail("no audio clip called '" + text + "'");
    out = std::move(clip);
    return true;
}

Json FieldCodec<AudioClip>::Encode(const AudioClip& value, const Runtime&) {
    if (!value) return nullptr;
    return std::string(kAudioClipPrefix) + value.name();
}

}  // namespace engine

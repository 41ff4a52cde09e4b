/*
 * Keeps a list of voices, counts their play positions itself and tells the backend what to sound.
 * Play and PlayOneShot add voices through Start; Advance, run once a frame, then moves, wraps or
 * ends them and sends changed gains. Ids start at 1, and 0 marks a voice to be erased once the
 * loop over voices_ is done. backendLoops and backendGain record what the backend was last told,
 * so Advance can send only differences.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {

namespace {
// Frame times summed in floating point land a hair either side of a clip's length; a clip whose end is within
// a microsecond has ended.
constexpr double kEndTolerance = 1e-6;

float UnitGain(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}  // NaN becomes 0
}  // namespace

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}

Audio::~Audio() {
    for (const Voice& voice : voices_)
        backend_->Stop(voice.id);
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    for (const Voice& voice : voices_)
        backend_->Stop(voice.id);
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // The new backend has been told of no loops, so a looping voice is started on it when Advance
    // next wraps its position.
    for (Voice& voice : voices_)
        voice.backendLoops = false;
}

void Audio::SetListenerVolume(float volume) {
    listenerVolume_ = UnitGain(volume);
}

float Audio::GainOf(const Voice& voice, const AudioSource& owner) const {
    if (owner.mute) return 0.0f;
    // volumeScale may exceed 1, so the product is limited as well: volume 0.5, scale 3 and
    // listener 0.5 give 0.75, while listener 1 gives 1.5, cut to 1.
    return UnitGain(UnitGain(owner.volume) * voice.volumeScale * listenerVolume_);
}

bool Audio::LoopsNow(const Voice& voice, const AudioSource& owner) const {
    return !voice.oneShot && owner.loop;
}

VoiceId Audio::Start(AudioSource& owner, const AudioClip& clip, float volumeScale, bool oneShot) {
    Voice voice;
    voice.id = nextVoice_++;
    voice.owner = &owner;
    voice.clip = clip;
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    voice.backendLoops = LoopsNow(voice, owner);
    voice.backendGain = GainOf(voice, owner);
    backend_->Start(voice.id, clip, voice.backendLoops, voice.backendGain);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void Audio::Play(AudioSource& owner, const AudioClip& clip) {
    // Play starts the source's clip over; its one-shots carry on.
    for (Voice& voice : voices_) {
        if (voice.owner.handle() == owner.handle() && !voice.oneShot) {
            backend_->Stop(voice.id);
            voice.id = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
    // A clip without frames still silences the old one but adds no voice, since Advance takes
    // positions modulo the length.
    if (clip.frameCount() > 0) Start(owner, clip, 1.0f, false);
}

void Audio::PlayOneShot(AudioSource& owner, const AudioClip& clip, float volumeScale) {
    if (clip.frameCount() > 0) Start(owner, clip, volumeScale, true);
}

// Ends one-shots too, unlike Play.
void Audio::Stop(const AudioSource& owner) {
    std::erase_if(voices_, [&](const Voice& voice) {
        if (voice.owner.handle() != owner.handle()) return false;
        backend_->Stop(voice.id);
        return true;
    });
}

void Audio::SetPaused(const AudioSource& owner, bool paused) {
    for (Voice& voice : voices_) {
        // Voices already in the wanted state are passed over, so the backend hears only changes. A
        // voice started later begins unpaused.
        if (voice.owner.handle() != owner.handle() || voice.paused == paused) continue;
        voice.paused = paused;
        if (paused) {
            backend_->Pause(voice.id);
        } else {
            backend_->Resume(voice.id);
        }
    }
}

bool Audio::IsPlaying(const AudioSource& owner) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return voice.owner.handle() == owner.handle() && !voice.paused;
    });
}

double Audio::TimeOf(const AudioSource& owner) const {
    for (const Voice& voice : voices_) {
        // Play removes the source's earlier voice, so at most one matches.
        if (voice.owner.handle() == owner.handle() && !voice.oneShot) return voice.position;
    }
    return 0.0;
}

void Audio::Advance(float unscaledSeconds) {
    // A negative or NaN step counts as 0.
    const double step = unscaledSeconds > 0.0f ? unscaledSeconds : 0.0;
    for (Voice& voice : voices_) {
        const AudioSource* owner = voice.owner.get();
        if (!owner) {
            // The source is gone (destroyed without its hooks, or its scene unloaded): so is its sound.
            backend_->Stop(voice.id);
            voice.id = 0;
            continue;
        }
        const float gain = GainOf(voice, *owner);
        if (!voice.paused) {
            voice.position += step;
            const double length = voice.clip.length();
            if (voice.position >= length - kEndTolerance) {
                if (LoopsNow(voice, *owner)) {
                    // The remainder also covers a frame longer than the clip: 2.5 s in a 1 s clip
                    // goes to 0.5.
                    voice.position = std::fmod(voice.position, length);
                    // A position such as 0.9999999 in a 1 s clip counts as the end yet passes
                    // through fmod unchanged; it is set to 0, or it would wrap again next frame.
                    if (voice.position >= length - kEndTolerance) voice.position = 0.0;
                    // Looping was switched on while the clip played once: from here the device repeats it.
                    if (!voice.backendLoops) {
                        backend_->Start(voice.id, voice.clip, true, gain);
                        voice.backendLoops = true;
                        voice.backendGain = gain;
                    }
                } else {
                    // A device told to repeat must be stopped; a single play ends by itself.
                    if (voice.backendLoops) {
                        backend_->Stop(voice.id);
                    } else {
                        backend_->Release(voice.id);
                    }
                    voice.id = 0;
                    continue;
                }
            }
        }
        // Reached by paused voices too, so a volume change made during a pause is sent.
        if (gain != voice.backendGain) {
            backend_->SetGain(voice.id, gain);
            voice.backendGain = gain;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
}

}  // namespace engine

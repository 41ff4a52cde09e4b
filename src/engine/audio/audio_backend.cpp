/*
 * Settles once, at creation, which backend makes the sound; the caller always gets a working
 * object, and the text of a failed open reaches the log.
 */
#include "engine/audio/audio_backend.h"

#include <spdlog/spdlog.h>

#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (!headless) {
        std::string error;
        if (auto sdl = SdlAudioBackend::Open(error)) return sdl;
        spdlog::warn("audio: {}; the game runs without sound", error);
    }
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine

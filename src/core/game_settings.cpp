/*
 * Reads the store, publisher and share settings from settings.json under the assets folder,
 * starting from empty fields so that whatever cannot be read stays empty.
 */
#include "core/game_settings.h"

#include <spdlog/spdlog.h>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_reader.h"

GameSettings LoadGameSettings(const engine::Runtime& runtime) {
    const auto file = runtime.options().assets / "settings.json";
    std::string error;
    const auto data = engine::ReadDataFile(file, error);
    GameSettings settings;
    if (!data || !data->is_object()) {
        spdlog::warn("{}: {}", file.string(), data ? "expected an object" : error);
        return settings;
    }
    // Copies one entry if it is a string. An absent key or a value of another type leaves that
    // field empty without a warning, and the other entries are still read.
    auto text = [&](const char* key, std::string& out) {
        if (data->contains(key) && (*data)[key].is_string()) out = (*data)[key].get<std::string>();
    };
    text("storePage", settings.storePage);
    text("publisherPage", settings.publisherPage);
    text("applicationIdentifier", settings.applicationIdentifier);
    text("twitterShare", settings.twitterShare);
    text("facebookShare", settings.facebookShare);
    return settings;
}

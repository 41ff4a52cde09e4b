#pragma once
// The game's settings that are not the player's: the store and publisher pages and the application's
// identifier, from <assets>/settings.json.
#include <string>

namespace engine {
class Runtime;
}

struct GameSettings {
    std::string storePage;
    std::string publisherPage;
    std::string applicationIdentifier;
};

/// Reads the settings file; a missing or broken file is logged once per call and gives empty settings.
GameSettings LoadGameSettings(const engine::Runtime& runtime);

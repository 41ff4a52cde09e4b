#pragma once
// The game's settings that are not the player's: the store and publisher pages, the share addresses and the
// application's identifier, from <assets>/settings.json.
#include <string>

namespace engine {
class Runtime;
}

struct GameSettings {
    std::string storePage;
    std::string publisherPage;
    std::string applicationIdentifier;
    /// Share addresses that take the game's store page as their last value; empty hides the share button.
    std::string twitterShare;
    std::string facebookShare;
};

/// Reads the settings file; a missing or broken file is logged once per call and gives empty settings.
GameSettings LoadGameSettings(const engine::Runtime& runtime);

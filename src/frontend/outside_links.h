#pragma once
// The addresses the menu opens in the browser, built from the game's settings. An address whose setting is
// empty is empty itself, so its button can be hidden instead of doing nothing.
#include <string>

namespace engine {
class Runtime;
}

enum class ShareService { Twitter, Facebook };

/// The game's own store page: the store-page prefix followed by the application's identifier.
std::string GameStorePageAddress(engine::Runtime& runtime);
/// The publisher's page with the maker's other games.
std::string PublisherPageAddress(engine::Runtime& runtime);
/// The service's share address carrying the game's store page as its (escaped) value.
std::string ShareAddress(engine::Runtime& runtime, ShareService service);
/// Opens a non-empty address through the platform's opener, which refuses anything but http(s).
void OpenAddress(engine::Runtime& runtime, const std::string& address);

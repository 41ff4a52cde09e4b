/*
 * Builds browser addresses from the game settings, loading those settings afresh on each call, and
 * passes an address on to the platform. An empty string stands for "no address" throughout: the
 * builders return it when a part is missing and OpenAddress ignores it, so a result can be handed
 * straight on.
 */
#include "frontend/outside_links.h"

#include <cctype>
#include <cstdio>

#include "core/game_settings.h"
#include "engine/runtime/runtime.h"

namespace {

// The store page goes into a query value, so its own '?', '&' and '=' must not end the value early.
std::string EscapeQueryValue(const std::string& text) {
    std::string escaped;
    // Unsigned, because isalnum must not get a negative value and %02X must give two digits for
    // bytes above 127.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
            continue;
        }
        // Room for three characters, such as %3F for '?', and the closing zero.
        char code[4];
        std::snprintf(code, sizeof code, "%%%02X", c);
        escaped += code;
    }
    return escaped;
}

std::string StorePage(const engine::Runtime& runtime, const GameSettings& settings) {
    const std::string& identifier = runtime.platform().applicationIdentifier();
    if (settings.storePage.empty() || identifier.empty()) return {};
    return settings.storePage + identifier;
}

}  // namespace

std::string GameStorePageAddress(engine::Runtime& runtime) {
    return StorePage(runtime, LoadGameSettings(runtime));
}

std::string PublisherPageAddress(engine::Runtime& runtime) {
    return LoadGameSettings(runtime).publisherPage;
}

std::string ShareAddress(engine::Runtime& runtime, ShareService service) {
    const GameSettings settings = LoadGameSettings(runtime);
    const std::string& prefix =
        service == ShareService::Twitter ? settings.twitterShare : settings.facebookShare;
    const std::string page = StorePage(runtime, settings);
    // Checked before joining, since a prefix alone would share no page.
    if (prefix.empty() || page.empty()) return {};
    return prefix + EscapeQueryValue(page);
}

void OpenAddress(engine::Runtime& runtime, const std::string& address) {
    if (!address.empty()) runtime.platform().OpenUrl(address);
}

// Any bytes as the profile database: the store opens it (or sets it aside and starts afresh), or refuses it
// with a reason, and never crashes; whatever opens takes writes and a save.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Nearly every input is a damaged profile, and the line saying so cost more than opening it.
    static const bool quiet = (spdlog::set_level(spdlog::level::off), true);
    (void)quiet;
    fuzz::Clear({});
    fuzz::Write("profile.sqlite3", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::StoreOptions options;
    options.openBusyTimeoutMs = 0;
    engine::StoreOpenResult opened = engine::KeyValueStore::Open(fuzz::Folder() / "profile.sqlite3", options);
    if (!opened) {
        if (opened.error.message.empty()) __builtin_trap();
        return 0;
    }
    engine::KeyValueStore& store = *opened.store;
    for (const engine::StoreEntry& entry : store.Entries())
        store.SetText(entry.key + "+", entry.key);
    store.SetInt("Money", 1);
    store.WaitUntilSaved();
    return 0;
}

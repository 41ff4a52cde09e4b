/*
 * Picks the next scene from the tutorial flag in the profile and starts loading it in the
 * background. When the flag is zero, the stored entries are scanned first, and the profile is
 * erased unless one of them counts as earned. The load handle goes into a shared static, which
 * stays empty until LoadMenu has run.
 */
#include "frontend/tapto_continue.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <spdlog/spdlog.h>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "frontend/scene_loads.h"

namespace keys = profile_keys;

namespace {

// What the menu and the mission list write by themselves before any mission is played.
constexpr std::array<std::string_view, 13> kUnearnedKeys = {
    keys::kVol,           keys::kMusic,           keys::kSliderSensitivity,
    keys::kFireRate,      keys::kAmmoMult,        keys::kPopsupmenu,
    keys::kTutorialLevel, keys::kMissionSelected, keys::kMissionSelected1,
    keys::kLevelName,     keys::kLevelObjective,  keys::kClearMessage,
    keys::kFailedMessage};
// Compared with the start of a key, so "TotalChallenges" needs its own entry: it contains
// "Challenges" but does not begin with it.
constexpr std::array<std::string_view, 2> kUnearnedPrefixes = {"TotalChallenges", "Challenges"};

bool IsUnearnedKey(std::string_view key) {
    if (std::find(kUnearnedKeys.begin(), kUnearnedKeys.end(), key) != kUnearnedKeys.end()) return true;
    return std::any_of(kUnearnedPrefixes.begin(), kUnearnedPrefixes.end(),
                       [&](std::string_view prefix) { return key.starts_with(prefix); });
}

// A value that is neither an integer, a float nor a string counts as filled, which leans towards
// keeping the profile.
bool IsBlank(const engine::StoreEntry& entry) {
    if (const auto* i = std::get_if<int32_t>(&entry.value)) return *i == 0;
    if (const auto* f = std::get_if<float>(&entry.value)) return *f == 0.0f;
    if (const auto* t = std::get_if<std::string>(&entry.value)) return t->empty();
    return false;
}

}  // namespace

bool TaptoContinue::HoldsEarnings(const engine::KeyValueStore& store) {
    const std::vector<engine::StoreEntry> entries = store.Entries();
    // One filled entry outside the unearned lists is enough; an empty store yields false.
    return std::any_of(entries.begin(), entries.end(), [](const engine::StoreEntry& entry) {
        return !IsBlank(entry) && !IsUnearnedKey(entry.key);
    });
}

void TaptoContinue::Start() {
    LoadMenu();
}

void TaptoContinue::LoadMenu() {
    ProfileStore profile(runtime().store());
    int next = runtime().scenes().activeScene().index + 1;
    if (profile.GetInt(keys::kTutorialLevel) == 0) {
        // A player who left during the guided tour, or an old profile without the key, keeps what they
        // earned.
        if (HoldsEarnings(runtime().store())) {
            spdlog::info("first run again: the profile keeps what the player earned");
        } else {
            profile.DeleteAll();
        }
        // Applies whether the profile was kept or erased, since the flag was zero in both cases.
        next = kFirstRunBuildIndex;
    }
    async1 = LoadBuildIndexAsync(runtime(), next);
}

/*
 * Forwards typed reads and writes to the key-value store it refers to and keeps no copy, so
 * objects made over the same store see each other's writes at once.
 */
#include "core/profile_store.h"

#include "engine/base/game_math.h"
#include "engine/store/key_value_store.h"

int ProfileStore::GetInt(std::string_view key) const {
    return store_.GetInt(key);
}

void ProfileStore::SetInt(std::string_view key, int value) {
    store_.SetInt(key, value);
}

void ProfileStore::AddInt(std::string_view key, int amount) {
    // A missing key counts as 0, so adding 50 creates it at 50; at 2147483647 another 50 changes
    // nothing.
    store_.SetInt(key, engine::SaturatingAdd(store_.GetInt(key), amount));
}

float ProfileStore::GetFloat(std::string_view key) const {
    return store_.GetFloat(key);
}

void ProfileStore::SetFloat(std::string_view key, float value) {
    store_.SetFloat(key, value);
}

std::string ProfileStore::GetString(std::string_view key) const {
    return store_.GetText(key);
}

void ProfileStore::SetString(std::string_view key, std::string_view value) {
    store_.SetText(key, value);
}

bool ProfileStore::HasKey(std::string_view key) const {
    return store_.HasKey(key);
}

void ProfileStore::DeleteAll() {
    store_.EraseAll();
}

#pragma once
// The player's profile as the game reads and writes it: typed values by key, kept between launches.
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

/// The game's view of the persistent profile (keys in core/profile_keys.h). A missing key, or one stored with
/// another type, reads 0, 0.0 or ""; a write is visible to the next read at once and saved by the engine at
/// the end of the frame, so no caller ever flushes. Cheap to construct: behaviours make one where they need
/// it.
class ProfileStore {
  public:
    explicit ProfileStore(engine::KeyValueStore& store) : store_(store) {}

    /// The int under `key`, 0 when missing.
    int GetInt(std::string_view key) const;
    /// Stores `value` under `key`.
    void SetInt(std::string_view key, int value);
    /// Adds `amount` to the int under `key`, held at the ends of the int range: a full wallet stays full
    /// instead of wrapping to a debt.
    void AddInt(std::string_view key, int amount);
    /// The float under `key`, 0.0 when missing.
    float GetFloat(std::string_view key) const;
    /// Stores `value` under `key`.
    void SetFloat(std::string_view key, float value);
    /// The text under `key`, empty when missing.
    std::string GetString(std::string_view key) const;
    /// Stores `value` under `key`.
    void SetString(std::string_view key, std::string_view value);
    /// True when `key` has a value of any type.
    bool HasKey(std::string_view key) const;
    /// Erases the whole profile; every key reads as missing afterwards.
    void DeleteAll();

  private:
    engine::KeyValueStore& store_;
};

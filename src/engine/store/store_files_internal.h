#pragma once
// File-level chores of the store: the single-copy lock and the setting aside of damaged databases.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"

namespace engine::store_internal {

/// The files SQLite keeps beside a database; they belong to it and move with it.
inline constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

/// `file` with `suffix` appended to its name ("profile.sqlite3" + "-wal").
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);

/// Exclusive advisory locks on "<profile>.lock" and on the database file itself, held from Acquire until
/// destruction. The second is what a copy that reaches the same file through a symlink or a hard link meets;
/// the first covers the moments when a damaged file is being replaced under its name.
class ProfileLock {
  public:
    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    /// Takes the lock of the profile `file` without waiting; on failure `error` says whether another copy
    /// holds it.
    static bool Acquire(const std::filesystem::path& file, ProfileLock& out, StoreError& error);
    /// Moves the database file's lock to the file now at `file`, after a damaged one was replaced.
    bool RelockDatabase(const std::filesystem::path& file, StoreError& error);

  private:
    int fd_ = -1;
    int databaseFd_ = -1;
};

/// "20241223T001400.123Z": sortable as text, so the newest set-aside files sort last.
std::string UtcStamp(std::chrono::system_clock::time_point when);

/// Renames `file` and its companions together to "<file>.corrupt-<UTC time>" (+ the companion suffix).
/// Returns false with `error` set when the main file could not be moved.
bool SetAside(const std::filesystem::path& file, std::filesystem::path& setAsideAs, std::string& error);

/// Deletes all but the `keep` newest sets of set-aside files of `file`.
void PruneSetAside(const std::filesystem::path& file, int keep);

/// Flushes `file`'s contents to the disk; false with `error` set when that fails.
bool SyncFile(const std::filesystem::path& file, std::error_code& error);

/// Removes `file` and its companions; missing ones are fine.
void RemoveWithCompanions(const std::filesystem::path& file);

}  // namespace engine::store_internal

#pragma once
// What makes a SQLite file one of our profiles: the checks at open, the settings, the rows and the backup.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_connection_internal.h"

namespace engine::store_internal {

/// Marks the file as ours in the SQLite header ('VALK'), so a foreign database is never taken for a profile.
inline constexpr uint32_t kApplicationId = 0x56414C4B;

/// The only table of a profile; tools outside the game read it with sqlite3.
inline constexpr const char* kCreateTable =
    "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
    "('int','float','text')), value NOT NULL)";

/// A float that is not a number cannot be kept in a REAL column (SQLite stores NULL), so it is kept as this
/// text.
inline constexpr std::string_view kNotANumberText = "NaN";

enum class FileVerdict {
    Good,     ///< a healthy profile
    Empty,    ///< no tables yet: a new profile
    Damaged,  ///< unreadable, corrupt, foreign or of the wrong shape: must be set aside
    Trouble,  ///< the disk, a lock or permissions failed; nothing about the contents is known
};

struct FileCheck {
    FileVerdict verdict = FileVerdict::Trouble;
    SqlStatus status;         ///< the failing call for Damaged (when SQLite said so) and Trouble
    std::string reason;       ///< one phrase saying what was wrong
    bool needsStamp = false;  ///< a healthy table without our application id yet
};

/// Opens `file` into `db` and checks, without writing, that it is a healthy profile.
FileCheck OpenAndCheck(const std::filesystem::path& file, const StoreOptions& options, SqlConnection& db);

/// Puts a checked connection in the store's settings (WAL, synchronous=NORMAL, no automatic checkpoint)
/// and creates the table and stamps the application id where `check` says they are missing.
SqlStatus Configure(SqlConnection& db, const FileCheck& check);

/// Reads every row; rows whose value does not match their type are skipped and counted in `skipped`.
SqlStatus LoadEntries(SqlConnection& db, const std::function<void(std::string key, StoreValue value)>& sink,
                      int& skipped);

/// Copies `backup` over `file` when the backup itself passes the checks; `why` says why not otherwise.
bool RestoreBackup(const std::filesystem::path& file, const std::filesystem::path& backup,
                   const StoreOptions& options, std::string& why);

/// Writes a consistent copy of the database of `db` to `backup` through a temporary file and a rename.
SqlStatus WriteBackup(SqlConnection& db, const std::filesystem::path& backup, const std::string& vfsName);

/// The error kind a non-damage SQLite failure is reported as.
StoreErrorKind ErrorKindOf(const SqlStatus& status);

}  // namespace engine::store_internal

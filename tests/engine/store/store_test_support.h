#pragma once
// Shared by the store's tests: temporary folders, a second SQLite connection, child processes, disk faults.
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace store_test {

/// A fresh folder under the test temp dir, removed with everything in it (permissions restored first).
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

/// A connection of our own, as a tool outside the game would open the profile.
class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& file);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    /// Runs statements; returns the SQLite result code.
    int Exec(const std::string& sql);
    /// Every row of a query, each column as text ("NULL" for null), columns joined by '|'.
    std::vector<std::string> Rows(const std::string& sql);
    sqlite3* Handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
/// The names in `folder` that start with `prefix`, sorted.
std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix);

/// Runs `body` in a forked child (as the unprivileged user "nobody" when `unprivileged` and we are root,
/// so that file permissions apply) and returns the text it returned, or a description of how it died.
std::string RunInChild(const std::function<std::string()>& body, bool unprivileged);
/// The user id `RunInChild(..., true)` runs as; our own when we are not root.
uid_t UnprivilegedUid();

/// Disk faults injected under every file opened through the VFS named kFaultVfsName.
enum class DiskFault { None, Full, IoError };
inline constexpr const char* kFaultVfsName = "store-test-faults";
/// Registers the VFS once (wrapping the default one); later calls do nothing.
void RegisterFaultVfs();
/// Makes every later write, truncate and sync through the VFS fail with `fault` (None lets them through).
void SetDiskFault(DiskFault fault);

}  // namespace store_test

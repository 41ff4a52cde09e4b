#include "engine/store/store_files_internal.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>
#include <vector>

namespace engine::store_internal {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

namespace {

// Opens `file` (created when missing) and takes an exclusive flock on it without waiting; -1 with `error` set
// otherwise.
int LockFile(const fs::path& file, const fs::path& profile, StoreError& error) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock works on a descriptor opened for reading, so an existing file we may not write still serves.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const char* what = file == profile ? "cannot open the profile" : "cannot create the profile lock";
        error = {StoreErrorKind::Unwritable,
                 fmt::format("{} {}: {}", what, file.string(), std::strerror(errno))};
        return -1;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return fd;
    const int lockErrno = errno;
    ::close(fd);
    if (lockErrno == EWOULDBLOCK) {
        error = {
            StoreErrorKind::AlreadyOpen,
            fmt::format("the profile {} is in use by another running copy of the game", profile.string())};
    } else {
        error = {StoreErrorKind::Io,
                 fmt::format("cannot lock the profile lock {}: {}", file.string(), std::strerror(lockErrno))};
    }
    return -1;
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ProfileLock::~ProfileLock() {
    // SQLite's own locks on the database are POSIX locks, which any close of the file drops for the whole
    // process: the store closes the database before this lock goes.
    CloseIfOpen(databaseFd_);
    CloseIfOpen(fd_);
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), databaseFd_(std::exchange(other.databaseFd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        CloseIfOpen(databaseFd_);
        CloseIfOpen(fd_);
        fd_ = std::exchange(other.fd_, -1);
        databaseFd_ = std::exchange(other.databaseFd_, -1);
    }
    return *this;
}

bool ProfileLock::Acquire(const fs::path& file, ProfileLock& out, StoreError& error) {
    ProfileLock lock;
    lock.fd_ = LockFile(WithSuffix(file, ".lock"), file, error);
    if (lock.fd_ < 0) return false;
    // Keyed on the file itself, so another name for it (a symlink, a hard link) is the same profile.
    lock.databaseFd_ = LockFile(file, file, error);
    if (lock.databaseFd_ < 0) return false;
    out = std::move(lock);
    return true;
}

bool ProfileLock::RelockDatabase(const fs::path& file, StoreError& error) {
    const int fd = LockFile(file, file, error);
    if (fd < 0) return false;
    CloseIfOpen(databaseFd_);
    databaseFd_ = fd;
    return true;
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    return fmt::format("{}.{:03}Z", text, millis);
}

bool SetAside(const fs::path& file, fs::path& setAsideAs, std::string& error) {
    const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp(std::chrono::system_clock::now()));
    // Two damages within one millisecond must not overwrite each other's evidence.
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
        target = WithSuffix(base, "-" + std::to_string(n));
    }
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = fmt::format("cannot rename {} to {}: {}", file.string(), target.string(), ec.message());
            return false;
        }
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, WithSuffix(target, suffix), ec);
        // A companion left behind would be read as part of the next database, so it must go either way.
        if (ec) fs::remove(companion, ec);
    }
    setAsideAs = target;
    return true;
}

void PruneSetAside(const fs::path& file, int keep) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::set<std::string> sets;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        for (std::string_view suffix : kCompanionSuffixes) {
            if (name.ends_with(suffix)) {
                name.resize(name.size() - suffix.size());
                break;
            }
        }
        sets.insert(name);
    }
    // Stamps sort as text, and a same-millisecond "-2" sorts after its first set.
    int seen = 0;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if (++seen <= keep) continue;
        RemoveWithCompanions(file.parent_path() / *it);
    }
}

bool SyncFile(const fs::path& file, std::error_code& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fdatasync(fd) != 0) {
        error = std::error_code(errno, std::generic_category());
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (std::string_view suffix : kCompanionSuffixes)
        fs::remove(WithSuffix(file, suffix), ec);
}

}  // namespace engine::store_internal

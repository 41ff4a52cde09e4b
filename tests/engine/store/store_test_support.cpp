/*
 * Gives the store's tests scratch folders, an independent SQLite connection, forked children and a
 * VFS that fails on demand. RegisterFaultVfs wraps the default VFS and must run before a database
 * is opened under the new name. From then on Open puts a wrapper in front of each real file, and
 * the file calls pass through it to the real one. Write, Truncate and Sync first look at a
 * process-wide fault, which SetDiskFault changes at any time. RawDatabase names no VFS, so it
 * keeps working while a fault is set.
 */
#include "store_test_support.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace store_test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    std::string pattern = (fs::path(::testing::TempDir()) / "valkoreth-store-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    path_ = made;
    // Children that drop to an unprivileged user must still be able to reach the folder.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

// A destructor must not throw, so every filesystem call here takes an error code.
TempFolder::~TempFolder() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A folder is visited before the iterator descends into it, so the owner's rights added
        // here let the next step open it. Without them its contents could not be listed or
        // deleted.
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

RawDatabase::RawDatabase(const fs::path& file) {
    // The null VFS name selects the default one. A failed open is recorded as a test failure and
    // not thrown; SQLite normally sets the handle even then, so the message can be read and the
    // destructor can close it.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
}

RawDatabase::~RawDatabase() {
    sqlite3_close_v2(db_);
}

// Runs several statements in one string and stops at the first that fails. The code is returned
// without failing the test, so the caller must check it.
int RawDatabase::Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::vector<std::string> RawDatabase::Rows(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    // Compiles only the first statement of the string; anything after it is ignored.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        return rows;
    }
    int code = 0;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (column > 0) row += '|';
            // The text is fetched before its length, so that the length counts the bytes of the
            // converted text. Using that length keeps embedded NULs, and a null pointer marks an
            // SQL NULL.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row += text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                        : "NULL";
        }
        rows.push_back(row);
    }
    // The loop also ends on an error such as a busy database. That fails the test, though the rows
    // read so far are still returned.
    if (code != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return rows;
}

// A file that cannot be opened gives an empty string and no error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    // Directory iteration has no fixed order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

uid_t UnprivilegedUid() {
    if (::geteuid() != 0) return ::geteuid();
    const passwd* nobody = ::getpwnam("nobody");
    // The number is the fallback for a system that has no such account.
    return nobody ? nobody->pw_uid : 65534;
}

// The child writes its answer to a pipe and the parent reads it to the end. The body runs on a
// copy of memory, so changes it makes to captured variables never reach the parent.
std::string RunInChild(const std::function<std::string()>& body, bool unprivileged) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (unprivileged && ::geteuid() == 0) {
            const uid_t uid = UnprivilegedUid();
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. The user id serves as the group id too.
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(90);
        }
        const std::string report = body();
        // Leaving through _exit keeps the child from returning into the test runner, and from
        // running exit handlers or flushing output buffers copied from the parent.
        if (::write(pipeFds[1], report.data(), report.size()) < 0) ::_exit(91);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[512];
    ssize_t got = 0;
    // Reading comes before waitpid, because a child with more text than the pipe holds would block
    // in write while the parent waited for it. The parent's own write end is closed above, or the
    // read would never see the end.
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Covers death by a signal as well as a non-zero exit. The number shown is the raw wait
    // status, so on Linux exit code 90 appears as 90 * 256 = 23040.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child died (status " + std::to_string(status) + "): " + report;
    }
    return report;
}

// The fault VFS: every call goes to the default VFS, except writes, truncates and syncs while a fault is set.
namespace {

// Atomic, so a test can change it while another thread is inside a VFS call.
std::atomic<DiskFault> gFault{DiskFault::None};
// Null until registration, which makes it the sign that the VFS is already set up.
sqlite3_vfs* gRoot = nullptr;
// Has static lifetime because SQLite keeps the pointer after registering.
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

struct FaultFile {
    // Must stay first: SQLite handles the object as a plain sqlite3_file, and the casts rely on
    // both sharing one address.
    sqlite3_file base;
    // Points just past this struct into the same allocation, which SQLite owns, so nothing here
    // frees it.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}

// SQLITE_OK is 0, so callers can test the result directly and go on to the real file when no fault
// is set.
int FaultCode() {
    switch (gFault.load()) {
        case DiskFault::Full:
            return SQLITE_FULL;
        case DiskFault::IoError:
            return SQLITE_IOERR_WRITE;
        case DiskFault::None:
            break;
    }
    return SQLITE_OK;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Checked before the real call, so a failing write leaves no partial data behind.
    if (int code = FaultCode()) return code;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // A full disk keeps its code, while an I/O error becomes the extended code for the operation
    // that failed, here and in Sync.
    if (int code = FaultCode()) return code == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (int code = FaultCode()) return code == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The WAL index in shared memory is passed on untouched, so a fault does not disturb readers.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // The default VFS gets itself as the first argument, not the wrapper, because it may read its
    // own private data from there.
    const int code = gRoot->xOpen(gRoot, name, wrapper->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
    // file's state avoids closing a file that was never opened.
    wrapper->base.pMethods = wrapper->real->pMethods ? &gMethods : nullptr;
    return code;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return gRoot->xDelete(gRoot, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gRoot->xAccess(gRoot, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gRoot->xFullPathname(gRoot, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return gRoot->xDlOpen(gRoot, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    gRoot->xDlError(gRoot, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return gRoot->xDlSym(gRoot, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    gRoot->xDlClose(gRoot, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return gRoot->xRandomness(gRoot, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return gRoot->xSleep(gRoot, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return gRoot->xCurrentTime(gRoot, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return gRoot->xGetLastError(gRoot, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gRoot->xCurrentTimeInt64(gRoot, out);
}

}  // namespace

void RegisterFaultVfs() {
    if (gRoot) return;
    gRoot = sqlite3_vfs_find(nullptr);
    gMethods = {};
    // Version 3 tells SQLite that the shared-memory methods, which WAL normally needs, and the
    // fetch methods are present.
    gMethods.iVersion = 3;
    gMethods.xClose = Close;
    gMethods.xRead = Read;
    gMethods.xWrite = Write;
    gMethods.xTruncate = Truncate;
    gMethods.xSync = Sync;
    gMethods.xFileSize = FileSize;
    gMethods.xLock = Lock;
    gMethods.xUnlock = Unlock;
    gMethods.xCheckReservedLock = CheckReservedLock;
    gMethods.xFileControl = FileControl;
    gMethods.xSectorSize = SectorSize;
    gMethods.xDeviceCharacteristics = DeviceCharacteristics;
    gMethods.xShmMap = ShmMap;
    gMethods.xShmLock = ShmLock;
    gMethods.xShmBarrier = ShmBarrier;
    gMethods.xShmUnmap = ShmUnmap;
    gMethods.xFetch = Fetch;
    gMethods.xUnfetch = Unfetch;
    gVfs = {};
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes per file, so it must hold the wrapper and the real file
    // behind it: with 8-byte pointers, 16 plus the default VFS's own size.
    gVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + gRoot->szOsFile;
    gVfs.mxPathname = gRoot->mxPathname;
    gVfs.zName = kFaultVfsName;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the old default, so only connections that ask for this VFS by name meet the
    // faults.
    sqlite3_vfs_register(&gVfs, 0);
}

void SetDiskFault(DiskFault fault) {
    // Files that are already open are affected from their next call on, so no reopening is needed.
    gFault.store(fault);
}

}  // namespace store_test

/*
 * Keeps a profile's values in a hash map that answers reads at once, and sends changes to disk in
 * per-frame batches. A setter updates the map and queues the changed entry; committing the frame
 * copies the queued entries into one batch for the writer. Opening takes the profile lock, checks
 * and loads the database, and falls back to the backup and then to a fresh file when damage is
 * found. Only after that does the writer receive the connection. An in-memory store follows the
 * same path but drops its batches.
 */
#include "engine/store/key_value_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "engine/store/profile_database_internal.h"
#include "engine/store/profile_writer_internal.h"
#include "engine/store/sqlite_connection_internal.h"
#include "engine/store/store_files_internal.h"

namespace engine {

namespace fs = std::filesystem;
using namespace store_internal;

namespace {

// Damaged files kept for a look by hand; older ones are deleted.
constexpr int kKeptSetAsideSets = 3;

// Together with `std::equal_to<>` in SlotMap, the `is_transparent` tag lets `find` take a
// `string_view`, so a lookup builds no temporary `std::string`.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct Slot {
    StoreValue value;
    bool queued = false;  // in the commit queue
};

using SlotMap = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

// Bitwise, so that a NaN rewritten is no change while 0.0 over -0.0 is one.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The SameValue overloads compare type as well as value: writing int 1 over a stored float 1.0 is
// a change, because `get_if` yields null for the other type.
bool SameValue(const StoreValue& stored, int32_t value) {
    const auto* held = std::get_if<int32_t>(&stored);
    return held && *held == value;
}
bool SameValue(const StoreValue& stored, float value) {
    const auto* held = std::get_if<float>(&stored);
    return held && SameFloat(*held, value);
}
bool SameValue(const StoreValue& stored, std::string_view value) {
    const auto* held = std::get_if<std::string>(&stored);
    return held && *held == value;
}

void Assign(StoreValue& stored, int32_t value) {
    stored = value;
}
void Assign(StoreValue& stored, float value) {
    stored = value;
}
void Assign(StoreValue& stored, std::string_view value) {
    if (auto* held = std::get_if<std::string>(&stored)) {
        held->assign(value);
    } else {
        // The conversion is spelled out because a `string_view` does not turn into a `std::string`
        // implicitly.
        stored = std::string(value);
    }
}

StoreValue MakeValue(int32_t value) {
    return value;
}
StoreValue MakeValue(float value) {
    return value;
}
StoreValue MakeValue(std::string_view value) {
    return std::string(value);
}

}  // namespace

// Type() casts the variant's index, so the enumerators Int, Float, Text must stay in the same
// order as the alternatives of StoreValue, or the names here would be attached to the wrong
// values.
std::string_view StoreEntry::TypeName() const {
    switch (Type()) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        case StoreType::Text:
            return "text";
    }
    return "text";
}

struct KeyValueStore::Impl {
    fs::path file;
    ProfileLock lock;
    SlotMap slots;
    // Points at map nodes, which stay put when the map rehashes but die when erased. Whatever
    // removes slots must therefore empty this queue too, as EraseAll does.
    std::vector<SlotMap::value_type*> queue;
    bool eraseQueued = false;
    std::optional<std::string> recoveryNotice;
    // Declared after the lock so that it has closed the database before the lock is released.
    ProfileWriter writer;
    // Set as the last step of a successful Open. While false, batches are not submitted and the
    // writer is not asked about unsaved data.
    bool onDisk = false;

    // The returned pointer is valid only until the slot is removed; null means the key is missing.
    const Slot* Find(std::string_view key) const {
        const auto it = slots.find(key);
        return it == slots.end() ? nullptr : &it->second;
    }

    // Shared by the three setters. The queue holds the entry and not a copy of the value, so
    // writing 1, 2 and 3 to a key within a frame queues it once and saves only 3.
    template <typename T>
    void Write(std::string_view key, T value) {
        auto it = slots.find(key);
        if (it == slots.end()) {
            it = slots.emplace(std::string(key), Slot{MakeValue(value)}).first;
        } else if (SameValue(it->second.value, value)) {
            // Already saved or already queued: nothing new to save.
            return;
        } else {
            Assign(it->second.value, value);
        }
        // A new slot starts unqueued, so it enters the queue here just like a changed one. The
        // flag prevents a second entry for the same key.
        if (!it->second.queued) {
            it->second.queued = true;
            queue.push_back(&*it);
        }
    }

    // Copies keys and values, so the batch no longer depends on the map and later writes cannot
    // alter it. Clearing each flag lets the next change of that key queue it again.
    WriteBatch TakeQueue() {
        WriteBatch batch;
        batch.eraseAll = eraseQueued;
        batch.writes.reserve(queue.size());
        for (auto* entry : queue) {
            entry->second.queued = false;
            batch.writes.emplace_back(entry->first, entry->second.value);
        }
        queue.clear();
        eraseQueued = false;
        return batch;
    }
};

namespace {

StoreOpenResult Failure(StoreErrorKind kind, std::string message) {
    StoreOpenResult result;
    result.error = {kind, std::move(message)};
    return result;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The last batch has to be submitted before the writer stops.
KeyValueStore::~KeyValueStore() {
    CommitFrame();
    impl_->writer.Stop();
}

// Uses `new` because the constructor is private and `make_unique` could not reach it. The default
// Impl has `onDisk` false and an empty file path.
std::unique_ptr<KeyValueStore> KeyValueStore::CreateInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>()));
}

StoreOpenResult KeyValueStore::Open(const fs::path& requested, const StoreOptions& options) {
    std::error_code ec;
    // An absolute path also keeps SQLite from reading a name that starts with "file:" as a URI.
    const fs::path file = fs::absolute(requested, ec).lexically_normal();
    // A path ending in a separator, such as "saves/", has no filename and is refused here, before
    // any folder is created.
    if (ec || requested.empty() || !file.has_filename()) {
        return Failure(StoreErrorKind::Unwritable,
                       fmt::format("'{}' is not a profile file name", requested.string()));
    }
    const fs::path folder = file.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        return Failure(StoreErrorKind::Unwritable,
                       fmt::format("cannot create the profile folder {}: {}", folder.string(), ec.message()));
    }
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    StoreError lockError;
    // Taken before the database is opened, so the checks and any replacement of a damaged file
    // happen under the lock.
    if (!ProfileLock::Acquire(file, impl->lock, lockError)) return Failure(lockError.kind, lockError.message);
    // SQLite needs to create its -wal and -shm files beside the database.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return Failure(StoreErrorKind::Unwritable, fmt::format("cannot write to the profile folder {}: {}",
                                                               folder.string(), std::strerror(errno)));
    }
    // A -wal or -shm left by another user, or made read-only, lets the profile open and read and then fails
    // every save: refused now rather than losing everything played. Asked without opening them, since closing
    // any descriptor of theirs would drop SQLite's locks.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        if (::faccessat(AT_FDCWD, companion.c_str(), F_OK, AT_EACCESS) != 0) continue;
        if (::faccessat(AT_FDCWD, companion.c_str(), W_OK, AT_EACCESS) != 0) {
            return Failure(StoreErrorKind::ReadOnly,
                           fmt::format("cannot save to the profile {}: its {} file cannot be written: {}",
                                       file.string(), companion.string(), std::strerror(errno)));
        }
    }

    const fs::path backup = WithSuffix(file, ".backup");
    bool mayRestore = true;
    // Outlives the loop, so the connection that passed the checks can be moved into the writer.
    // Being declared after `impl`, it is also destroyed before the lock on an early return.
    SqlConnection db;
    for (int attempt = 0;; ++attempt) {
        FileCheck check = OpenAndCheck(file, options, db);
        if (check.verdict == FileVerdict::Good || check.verdict == FileVerdict::Empty) {
            SqlStatus status = Configure(db, check);
            int skipped = 0;
            if (status.Ok()) {
                status = LoadEntries(
                    db,
                    [&](std::string key, StoreValue value) {
                        // Loaded slots are not marked as queued, so opening a profile schedules no
                        // saves.
                        impl->slots.insert_or_assign(std::move(key), Slot{std::move(value)});
                    },
                    skipped);
            }
            if (status.Ok()) {
                if (skipped > 0) {
                    spdlog::warn("Profile {}: ignored {} rows whose value does not match their type",
                                 file.string(), skipped);
                }
                break;
            }
            // Rows read before the failure must not mix with those of the backup or fresh profile
            // loaded on the next pass.
            impl->slots.clear();
            check = {status.IsDamage() ? FileVerdict::Damaged : FileVerdict::Trouble, status,
                     "reading the profile: " + status.message};
        }
        // Closed before the file is renamed or replaced below, and before the next pass opens it
        // again.
        db.Close();
        // Trouble, such as a lock held by another program, says nothing about the contents, so the
        // file stays where it is and Open fails.
        if (check.verdict == FileVerdict::Trouble) {
            return Failure(ErrorKindOf(check.status),
                           fmt::format("cannot open the profile {}: {}", file.string(), check.reason));
        }
        // Damaged. A restored backup that fails after all gives way to a fresh profile; a fresh one that
        // fails too means the disk itself is broken.
        if (attempt >= 2) {
            return Failure(StoreErrorKind::Io,
                           fmt::format("the profile {} is damaged again right after it was "
                                       "recreated ({}); the disk may be failing",
                                       file.string(), check.reason));
        }
        fs::path setAsideAs;
        std::string why;
        if (!SetAside(file, setAsideAs, why)) {
            return Failure(StoreErrorKind::Io,
                           fmt::format("the profile {} is damaged ({}) and cannot be set aside: {}",
                                       file.string(), check.reason, why));
        }
        PruneSetAside(file, kKeptSetAsideSets);
        const bool restored = mayRestore && RestoreBackup(file, backup, options, why);
        // The backup gets one try; without this, a backup that fails after restoring would be
        // copied back again.
        mayRestore = false;
        if (restored) {
            spdlog::error("Profile {} was damaged ({}); set aside as {}; restored the backup {}",
                          file.string(), check.reason, setAsideAs.string(), backup.string());
            impl->recoveryNotice =
                "Your saved progress was damaged and has been restored from the last backup; "
                "progress made since that game started is lost.";
        } else {
            spdlog::error("Profile {} was damaged ({}); set aside as {}; started a fresh profile ({})",
                          file.string(), check.reason, setAsideAs.string(), why);
            impl->recoveryNotice =
                "Your saved progress was damaged and could not be restored; a new profile has been started.";
        }
    }

    // A notice is set only when the file was set aside, so the path now names a different file
    // than the one present when the lock was acquired.
    if (impl->recoveryNotice && !impl->lock.RelockDatabase(file, lockError)) {
        return Failure(lockError.kind, lockError.message);
    }
    if (SqlStatus status = impl->writer.Start(std::move(db), file, backup, options); !status.Ok()) {
        return Failure(ErrorKindOf(status),
                       fmt::format("cannot open the profile {}: {}", file.string(), status.message));
    }
    impl->onDisk = true;

    StoreOpenResult result;
    result.store.reset(new KeyValueStore(std::move(impl)));
    return result;
}

int32_t KeyValueStore::GetInt(std::string_view key) const {
    const Slot* slot = impl_->Find(key);
    const auto* value = slot ? std::get_if<int32_t>(&slot->value) : nullptr;
    return value ? *value : 0;
}

float KeyValueStore::GetFloat(std::string_view key) const {
    const Slot* slot = impl_->Find(key);
    const auto* value = slot ? std::get_if<float>(&slot->value) : nullptr;
    return value ? *value : 0.0f;
}

std::string KeyValueStore::GetText(std::string_view key) const {
    const Slot* slot = impl_->Find(key);
    const auto* value = slot ? std::get_if<std::string>(&slot->value) : nullptr;
    return value ? *value : std::string();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return impl_->Find(key) != nullptr;
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    impl_->Write(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    impl_->Write(key, value);
}

void KeyValueStore::SetText(std::string_view key, std::string_view value) {
    impl_->Write(key, value);
}

// Writes queued earlier in the frame are dropped because the erase supersedes them; those made
// afterwards are queued anew and travel in the same batch as the erase.
void KeyValueStore::EraseAll() {
    impl_->queue.clear();
    impl_->slots.clear();
    impl_->eraseQueued = true;
}

void KeyValueStore::CommitFrame() {
    Impl& store = *impl_;
    if (store.queue.empty() && !store.eraseQueued) return;
    // Taken for an in-memory store as well: this empties the queue and resets the flags, so
    // HasUnsavedChanges turns false there too.
    WriteBatch batch = store.TakeQueue();
    if (store.onDisk) store.writer.Submit(std::move(batch));
}

bool KeyValueStore::WaitUntilSaved() {
    CommitFrame();
    return !impl_->onDisk || impl_->writer.WaitUntilSaved();
}

// A change can be waiting in the queue, as a pending erase, or already with the writer, so all
// three are checked.
bool KeyValueStore::HasUnsavedChanges() const {
    return !impl_->queue.empty() || impl_->eraseQueued || (impl_->onDisk && impl_->writer.HasUnsaved());
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(impl_->slots.size());
    for (const auto& [key, slot] : impl_->slots)
        entries.push_back({key, slot.value});
    // The hash map has no useful order; since keys are unique, sorting by key gives the same
    // listing for the same contents.
    std::sort(entries.begin(), entries.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return entries;
}

const std::optional<std::string>& KeyValueStore::RecoveryNotice() const {
    return impl_->recoveryNotice;
}

const fs::path& KeyValueStore::File() const {
    return impl_->file;
}

}  // namespace engine

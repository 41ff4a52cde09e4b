#pragma once
// The persistent key-value store: typed values served from memory and saved to one SQLite file per frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The type a value was stored with; a read of another type sees the key as missing.
enum class StoreType { Int, Float, Text };

/// One stored value; the alternative held is its type.
using StoreValue = std::variant<int32_t, float, std::string>;

/// One key with its value, as listed for the state dump.
struct StoreEntry {
    std::string key;
    StoreValue value;

    /// The type the value was stored with.
    StoreType Type() const { return static_cast<StoreType>(value.index()); }
    /// "int", "float" or "text", the names the database file uses.
    std::string_view TypeName() const;
};

/// Why a profile could not be opened. A failed Open changes no file, except that a damaged one it found may
/// already have been set aside.
enum class StoreErrorKind {
    AlreadyOpen,  ///< another running copy of the game holds the profile
    Unwritable,   ///< the profile's folder cannot be created or written
    ReadOnly,     ///< the database file can be read but not written
    Busy,         ///< another program kept the database locked for longer than Open waits
    Io,           ///< the disk or the file system failed
};

/// A failed Open: its kind and one line for the player or the log naming the file and the cause.
struct StoreError {
    StoreErrorKind kind = StoreErrorKind::Io;
    std::string message;
};

struct StoreOptions {
    /// How long Open waits for another program's lock on the database, in milliseconds. Frames never wait.
    int openBusyTimeoutMs = 1000;
    /// Size of the write-ahead log, in pages, past which the store's thread checkpoints it after a save.
    int checkpointPages = 256;
    /// SQLite VFS used by every connection; empty for the platform's default. Tests pass a fault-injecting
    /// one.
    std::string vfsName;
};

class KeyValueStore;

/// What Open gives back: a store, or the reason there is none.
struct StoreOpenResult {
    std::unique_ptr<KeyValueStore> store;  ///< set on success
    StoreError error;                      ///< meaningful only when `store` is empty

    explicit operator bool() const { return store != nullptr; }
};

/// A profile of typed values kept in one SQLite file.
///
/// Reads come from memory; a write is visible to the next read at once. CommitFrame() hands the frame's
/// writes to the store's own thread, which saves them in one transaction a moment later, so a crash loses at
/// most the frame being saved and the one after it, and never part of a frame. The frame never waits on the
/// disk: saving, checkpoints and the backup all run on that thread. A damaged file is set aside (renamed to
/// "<file>.corrupt-<UTC time>") and the last backup or a fresh profile takes its place; a busy, locked,
/// read-only or full disk never costs a value: the writes are kept and retried until they are saved.
/// All methods are for one thread (the game's).
class KeyValueStore {
  public:
    /// Opens or creates the profile at `file` and takes it for this process until the store is destroyed.
    /// Fails, touching nothing, when another copy of the game has it open, when its folder cannot be
    /// created or written, or when the disk or another program's lock prevents reading it.
    static StoreOpenResult Open(const std::filesystem::path& file, const StoreOptions& options = {});
    /// A store that keeps its values in memory only, for tests and tools; CommitFrame() just forgets the
    /// queue.
    static std::unique_ptr<KeyValueStore> CreateInMemory();

    /// Saves what is still unsaved (one last try), stops the store's thread and releases the profile.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The int under `key`; 0 when missing or stored as another type.
    int32_t GetInt(std::string_view key) const;
    /// The float under `key`; 0.0 when missing or stored as another type.
    float GetFloat(std::string_view key) const;
    /// The text under `key`; empty when missing or stored as another type.
    std::string GetText(std::string_view key) const;
    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;

    /// Stores `value` under `key`, replacing any value of any type; saved after the next CommitFrame().
    void SetInt(std::string_view key, int32_t value);
    /// Same for a float; a NaN is kept as well (the file holds it as the text "NaN").
    void SetFloat(std::string_view key, float value);
    /// Same for a text, which may hold any bytes.
    void SetText(std::string_view key, std::string_view value);
    /// Removes every key; the file is emptied in the same transaction as the frame's writes made after it.
    void EraseAll();

    /// Hands the writes made since the last call over to be saved in one transaction; takes a few
    /// microseconds and never waits for the disk. Writes that fail to save (busy, locked, failing disk) are
    /// kept and retried.
    void CommitFrame();
    /// Commits the frame, then waits until its writes and all before them are in the file or failed to get
    /// there; true when nothing is left unsaved. For quitting and tests: it waits on the disk.
    bool WaitUntilSaved();
    /// True while any write is not yet in the file.
    bool HasUnsavedChanges() const;

    /// Every key with its value, sorted by key.
    std::vector<StoreEntry> Entries() const;
    /// Set when Open found the file damaged: says whether the backup or a fresh profile replaced it.
    const std::optional<std::string>& RecoveryNotice() const;
    /// The database file; empty for a store in memory.
    const std::filesystem::path& File() const;

  private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once
// The store's background thread. After Open it alone talks to the database, so no frame ever waits on the
// disk: a frame's writes are handed over as a batch and saved here in one transaction, with the checkpoints
// (and the WAL restarts, which SQLite syncs) in between.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_connection_internal.h"

namespace engine::store_internal {

/// The writes of one frame, in order: an erase of everything first when `eraseAll`, then each write.
struct WriteBatch {
    bool eraseAll = false;
    std::vector<std::pair<std::string, StoreValue>> writes;
};

class ProfileWriter {
  public:
    ProfileWriter() = default;
    ~ProfileWriter() { Stop(); }
    ProfileWriter(const ProfileWriter&) = delete;
    ProfileWriter& operator=(const ProfileWriter&) = delete;

    /// Takes over `db` (checked and configured), prepares the statements and starts the thread, which first
    /// writes the backup. Nothing is started when the statements cannot be prepared.
    SqlStatus Start(SqlConnection db, std::filesystem::path file, std::filesystem::path backup,
                    const StoreOptions& options);
    /// Hands one frame's writes over; never waits, not even for the lock.
    void Submit(WriteBatch batch);
    /// Asks for everything handed over to be saved now and waits for that attempt; true when all of it is
    /// saved.
    bool WaitUntilSaved();
    /// True while handed-over writes are not yet in the file.
    bool HasUnsaved() const;
    /// Saves what it can (one last try), stops the thread and closes the database.
    void Stop();

  private:
    // Merged writes of several batches: the last write of a key wins, an erase drops all before it.
    struct Merged {
        bool eraseAll = false;
        std::vector<std::pair<std::string, StoreValue>> writes;
        std::unordered_map<std::string, size_t> index;  // key -> position in writes
        void Add(WriteBatch&& batch);
        void Clear();
        bool Empty() const { return !eraseAll && writes.empty(); }
    };

    void Run();
    // Moves the frame thread's staged batches to pending_; mutex_ must be held.
    void HandOverStaged();
    std::vector<WriteBatch> staged_;  // the frame thread's own: batches not yet handed over
    Merged merged_;                   // the writer thread's own: batches taken over and not yet saved
    SqlStatus Save(const Merged& merged);
    SqlStatus SaveOne(const std::string& key, const StoreValue& value);
    SqlStatus PrepareStatements();
    static int OnWalCommit(void* context, sqlite3* db, const char* dbName, int pages);

    std::filesystem::path file_;
    std::filesystem::path backup_;
    std::string vfsName_;
    int checkpointPages_ = 0;

    // Used only on the writer's thread once started. The connection is declared first so that the
    // statements are finalized before it closes.
    SqlConnection db_;
    SqlStatement begin_;
    SqlStatement commit_;
    SqlStatement rollback_;
    SqlStatement update_;
    SqlStatement insert_;
    SqlStatement eraseAll_;
    int walPages_ = 0;
    int failedAttempts_ = 0;

    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // work for the writer
    std::condition_variable done_;  // an attempt finished
    std::vector<WriteBatch> pending_;
    uint64_t submitted_ = 0;  // batches handed over so far
    uint64_t covered_ = 0;    // batches included in the last finished attempt
    uint64_t attempts_ = 0;   // finished attempts
    bool inFlight_ = false;
    bool retained_ = false;  // the last attempt failed: its writes wait for the next
    bool retryNow_ = false;
    bool stop_ = false;
};

}  // namespace engine::store_internal

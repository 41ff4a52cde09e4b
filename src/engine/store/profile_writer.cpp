#include "engine/store/profile_writer_internal.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>

#include "engine/store/profile_database_internal.h"

namespace engine::store_internal {

namespace fs = std::filesystem;

namespace {

// How soon writes that failed to save are tried again when no new frame asks for it.
constexpr auto kRetryDelay = std::chrono::milliseconds(100);
// The writer may wait this long for another program's lock: it is off the frame.
constexpr int kWriterBusyTimeoutMs = 50;

SqlStatus RunOnce(SqlConnection& db, SqlStatement& statement) {
    const int code = statement.Step();
    SqlStatus status = db.StatusOf(code);
    statement.Reset();
    return status;
}

// Binds key (?1), type (?2) and value (?3) as the table stores them.
void Bind(SqlStatement& statement, const std::string& key, const StoreValue& value) {
    statement.BindText(1, key);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        statement.BindText(2, "int");
        statement.BindInt(3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        statement.BindText(2, "float");
        if (std::isnan(*real)) {
            statement.BindText(3, kNotANumberText);
        } else {
            statement.BindDouble(3, static_cast<double>(*real));
        }
    } else {
        statement.BindText(2, "text");
        statement.BindText(3, std::get<std::string>(value));
    }
}

}  // namespace

void ProfileWriter::Merged::Add(WriteBatch&& batch) {
    if (batch.eraseAll) {
        Clear();
        eraseAll = true;
    }
    for (auto& [key, value] : batch.writes) {
        const auto [it, inserted] = index.try_emplace(key, writes.size());
        if (inserted) {
            writes.emplace_back(std::move(key), std::move(value));
        } else {
            writes[it->second].second = std::move(value);
        }
    }
}

void ProfileWriter::Merged::Clear() {
    eraseAll = false;
    writes.clear();
    index.clear();
}

SqlStatus ProfileWriter::Start(SqlConnection db, fs::path file, fs::path backup,
                               const StoreOptions& options) {
    db_ = std::move(db);
    file_ = std::move(file);
    backup_ = std::move(backup);
    vfsName_ = options.vfsName;
    checkpointPages_ = options.checkpointPages;
    if (SqlStatus status = PrepareStatements(); !status.Ok()) return status;
    db_.SetBusyTimeout(kWriterBusyTimeoutMs);
    db_.SetWalHook(&ProfileWriter::OnWalCommit, this);
    thread_ = std::thread([this] { Run(); });
    return {};
}

void ProfileWriter::Submit(WriteBatch batch) {
    staged_.push_back(std::move(batch));
    // The writer holds the lock only to swap a vector, but a frame must not wait even for that should the
    // writer have been preempted holding it: the batch then goes over with the next frame's.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    HandOverStaged();
    lock.unlock();
    wake_.notify_one();
}

void ProfileWriter::HandOverStaged() {
    for (WriteBatch& batch : staged_)
        pending_.push_back(std::move(batch));
    submitted_ += staged_.size();
    staged_.clear();
}

bool ProfileWriter::WaitUntilSaved() {
    std::unique_lock lock(mutex_);
    HandOverStaged();
    if (!thread_.joinable()) return !retained_;
    if (pending_.empty() && !inFlight_ && !retained_) return true;
    const uint64_t target = submitted_;
    const uint64_t startedAfter = attempts_;
    retryNow_ = true;
    wake_.notify_one();
    // An attempt that started before this call may have missed the latest batches, so wait for one that
    // covers them.
    done_.wait(lock, [&] { return (attempts_ > startedAfter && covered_ >= target && !inFlight_) || stop_; });
    return !retained_ && pending_.empty();
}

bool ProfileWriter::HasUnsaved() const {
    std::lock_guard lock(mutex_);
    return !staged_.empty() || !pending_.empty() || inFlight_ || retained_;
}

void ProfileWriter::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        HandOverStaged();
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (retained_) {
        spdlog::error("Profile {}: {} changes could not be saved before closing", file_.string(),
                      merged_.writes.size() + (merged_.eraseAll ? 1 : 0));
    }
    begin_ = {};
    commit_ = {};
    rollback_ = {};
    update_ = {};
    insert_ = {};
    eraseAll_ = {};
    // Closing the last connection folds the WAL into the database: at quit, where a wait does no harm.
    db_.Close();
}

void ProfileWriter::Run() {
    // The backup copies the file as Open found it healthy, before this run changes anything.
    if (SqlStatus status = WriteBackup(db_, backup_, vfsName_); !status.Ok()) {
        spdlog::warn("Profile {}: could not write the backup {}: {}", file_.string(), backup_.string(),
                     status.message);
    }
    for (;;) {
        std::vector<WriteBatch> taken;
        uint64_t covering = 0;
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            const auto ready = [&] { return stop_ || retryNow_ || !pending_.empty(); };
            if (retained_) {
                wake_.wait_for(lock, kRetryDelay, ready);
            } else {
                wake_.wait(lock, ready);
            }
            stopping = stop_;
            retryNow_ = false;
            if (pending_.empty() && !retained_) {
                // Nothing to save; a waiter still deserves an answer.
                ++attempts_;
                covered_ = submitted_;
                done_.notify_all();
                if (stopping) return;
                continue;
            }
            taken.swap(pending_);
            covering = submitted_;
            inFlight_ = true;
        }
        for (WriteBatch& batch : taken)
            merged_.Add(std::move(batch));
        const SqlStatus status = Save(merged_);
        if (status.Ok()) merged_.Clear();
        {
            std::lock_guard lock(mutex_);
            inFlight_ = false;
            retained_ = !status.Ok();
            covered_ = covering;
            ++attempts_;
        }
        done_.notify_all();

        if (!status.Ok()) {
            // Logged once per run of failures, not once per try.
            if (failedAttempts_++ == 0) {
                spdlog::warn("Profile {} could not be saved ({}); the values are kept and saving is retried",
                             file_.string(), status.message);
            }
        } else {
            if (failedAttempts_ > 0) {
                spdlog::info("Profile {} is saved again after {} failed attempts", file_.string(),
                             failedAttempts_);
                failedAttempts_ = 0;
            }
            if (walPages_ >= checkpointPages_) {
                // A checkpoint that fails costs only WAL size; the next commit asks again.
                if (SqlStatus checkpoint = db_.CheckpointPassive(); !checkpoint.Ok()) {
                    spdlog::debug("Profile {}: checkpoint postponed: {}", file_.string(), checkpoint.message);
                }
            }
        }
        if (stopping) {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
        }
    }
}

SqlStatus ProfileWriter::SaveOne(const std::string& key, const StoreValue& value) {
    // An UPDATE of an existing key writes one b-tree and needs no statement journal, where an upsert would
    // open one for every row: that alone made saving a frame several times slower.
    Bind(update_, key, value);
    SqlStatus status = RunOnce(db_, update_);
    if (!status.Ok() || db_.RowsChanged() > 0) return status;
    Bind(insert_, key, value);
    return RunOnce(db_, insert_);
}

SqlStatus ProfileWriter::Save(const Merged& merged) {
    SqlStatus status = RunOnce(db_, begin_);
    if (!status.Ok()) return status;
    if (merged.eraseAll) status = RunOnce(db_, eraseAll_);
    for (size_t i = 0; status.Ok() && i < merged.writes.size(); ++i) {
        status = SaveOne(merged.writes[i].first, merged.writes[i].second);
    }
    if (status.Ok()) status = RunOnce(db_, commit_);
    if (!status.Ok() && db_.InTransaction()) RunOnce(db_, rollback_);
    return status;
}

SqlStatus ProfileWriter::PrepareStatements() {
    begin_ = SqlStatement(db_.Handle(), "BEGIN IMMEDIATE");
    commit_ = SqlStatement(db_.Handle(), "COMMIT");
    rollback_ = SqlStatement(db_.Handle(), "ROLLBACK");
    update_ = SqlStatement(db_.Handle(), "UPDATE profile SET type = ?2, value = ?3 WHERE key = ?1");
    insert_ = SqlStatement(db_.Handle(), "INSERT INTO profile(key, type, value) VALUES(?1, ?2, ?3)");
    eraseAll_ = SqlStatement(db_.Handle(), "DELETE FROM profile");
    for (const SqlStatement* statement : {&begin_, &commit_, &rollback_, &update_, &insert_, &eraseAll_}) {
        if (!statement->PrepareStatus().Ok()) return statement->PrepareStatus();
    }
    return {};
}

int ProfileWriter::OnWalCommit(void* context, sqlite3*, const char*, int pages) {
    static_cast<ProfileWriter*>(context)->walPages_ = pages;
    return 0;
}

}  // namespace engine::store_internal

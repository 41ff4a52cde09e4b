/*
 * Wraps the SQLite C API in move-only owners, so that statements and connections are released on
 * every path and failures come back as a code plus a copied message. A connection is opened into
 * an SqlConnection, statements are prepared on its raw handle, and each is bound, stepped, read
 * and reset. A step's status has to be taken from the connection before another call on it
 * replaces the error. Statements hold no link to their SqlConnection, so the caller has to let
 * them go before closing it.
 */
#include "engine/store/sqlite_connection_internal.h"

#include <sqlite3.h>

#include <utility>

namespace engine::store_internal {

bool SqlStatus::Ok() const {
    // Extended codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff is
    // 5, SQLITE_BUSY, so it counts as a failure.
    const int primary = code & 0xff;
    return primary == SQLITE_OK || primary == SQLITE_ROW || primary == SQLITE_DONE;
}

bool SqlStatus::IsDamage() const {
    const int primary = code & 0xff;
    // Subcodes count too: 779 (SQLITE_CORRUPT_INDEX) & 0xff is 11, SQLITE_CORRUPT.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
    const int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    // The message is copied at once because SQLite reuses its buffer on later calls.
    prepareStatus_ = {code, code == SQLITE_OK ? std::string() : std::string(sqlite3_errmsg(db))};
    if (code != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(stmt_);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), prepareStatus_(std::move(other.prepareStatus_)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        // Frees the statement held so far; assigning an empty one is how ProfileWriter::Stop
        // finalizes its statements before it closes the connection.
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        prepareStatus_ = std::move(other.prepareStatus_);
    }
    return *this;
}

int SqlStatement::Step() {
    // Without a statement the preparation's code is returned, so a failed prepare shows up as a
    // failed step.
    return stmt_ ? sqlite3_step(stmt_) : prepareStatus_.code;
}

void SqlStatement::Reset() {
    if (!stmt_) return;
    // The result is ignored because sqlite3_reset only repeats the error of the last step, which
    // the caller already has.
    sqlite3_reset(stmt_);
    // Reset alone keeps the bindings, which would leave pointers to text the caller may free next.
    sqlite3_clear_bindings(stmt_);
}

void SqlStatement::BindText(int index, std::string_view text) {
    // SQLITE_STATIC: every caller keeps the text alive until the statement is stepped and reset.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqlStatement::BindInt(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void SqlStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}

int SqlStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

int64_t SqlStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqlStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string_view SqlStatement::ColumnText(int column) const {
    // The text is fetched before its size, since fetching may convert the value and change the
    // byte count. A NULL column gives a null pointer and so an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

bool SqlStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

SqlConnection::~SqlConnection() {
    Close();
}

SqlConnection::SqlConnection(SqlConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SqlConnection& SqlConnection::operator=(SqlConnection&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

SqlStatus SqlConnection::Open(const std::filesystem::path& file, const std::string& vfsName,
                              int busyTimeoutMs, SqlConnection& out) {
    // Closed first, so after a failure `out` is not open.
    out.Close();
    // Each connection is used by one thread only, so SQLite's own per-connection mutex is not needed.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, vfsName.empty() ? nullptr : vfsName.c_str());
    if (code != SQLITE_OK) {
        SqlStatus status{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        // SQLite usually returns a handle even when opening fails, and it must still be closed,
        // after its message has been copied.
        sqlite3_close_v2(db);
        return status;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    out.db_ = db;
    return {};
}

void SqlConnection::Close() {
    if (!db_) return;
    // Every statement is owned by an SqlStatement that is finalized first, so plain close succeeds.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlStatus SqlConnection::Exec(const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    SqlStatus status{code, error ? error : ""};
    sqlite3_free(error);
    // Replaces the code with the connection's extended one; the message was copied before its
    // buffer was freed.
    if (code != SQLITE_OK) status.code = sqlite3_extended_errcode(db_);
    return status;
}

SqlStatus SqlConnection::QueryText(const char* sql, std::string& out) {
    out.clear();
    SqlStatement statement(db_, sql);
    if (!statement.PrepareStatus().Ok()) return LastStatus();
    const int code = statement.Step();
    // Copied because the view dies with the local statement.
    if (code == SQLITE_ROW) out = std::string(statement.ColumnText(0));
    return (code == SQLITE_ROW || code == SQLITE_DONE) ? SqlStatus{} : StatusOf(code);
}

SqlStatus SqlConnection::QueryInt(const char* sql, int64_t& out) {
    // No row leaves 0, which a caller cannot tell from a stored 0.
    out = 0;
    SqlStatement statement(db_, sql);
    if (!statement.PrepareStatus().Ok()) return LastStatus();
    const int code = statement.Step();
    if (code == SQLITE_ROW) out = statement.ColumnInt(0);
    return (code == SQLITE_ROW || code == SQLITE_DONE) ? SqlStatus{} : StatusOf(code);
}

SqlStatus SqlConnection::LastStatus() const {
    return {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
}

SqlStatus SqlConnection::StatusOf(int code) const {
    // Success codes get an empty message, so an older error text is never attached to them.
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return {code, ""};
    return {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
}

void SqlConnection::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

void SqlConnection::SetCheckpointOnClose(bool checkpoint) {
    // The SQLite switch is negative, so true turns into 0.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

bool SqlConnection::IsReadOnly() const {
    // SQLite answers -1 for an unknown database name, hence the comparison with 1.
    return sqlite3_db_readonly(db_, "main") == 1;
}

int SqlConnection::RowsChanged() const {
    // An UPDATE that matches no row gives 0, which ProfileWriter::SaveOne takes as the sign to
    // insert.
    return sqlite3_changes(db_);
}

bool SqlConnection::InTransaction() const {
    // Autocommit is off only between BEGIN and the end of the transaction. SQLite rolls back by
    // itself after some errors, and a further ROLLBACK would then fail.
    return sqlite3_get_autocommit(db_) == 0;
}

SqlStatus SqlConnection::CheckpointPassive() {
    // OK does not mean the whole WAL was copied: frames that readers still need stay behind.
    const int code = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return code == SQLITE_OK ? SqlStatus{} : LastStatus();
}

void SqlConnection::SetWalHook(int (*onCommit)(void*, sqlite3*, const char*, int), void* context) {
    sqlite3_wal_hook(db_, onCommit, context);
}

SqlStatus CopyDatabase(SqlConnection& source, const std::filesystem::path& destination,
                       const std::string& vfsName) {
    SqlConnection target;
    if (SqlStatus status = SqlConnection::Open(destination, vfsName, 0, target); !status.Ok()) return status;
    // The copy is a new file that replaces nothing until the caller renames it, so a crash half-way only
    // leaves a stray file: no journal, and one sync by the caller instead of SQLite's four.
    if (SqlStatus status = target.Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF"); !status.Ok()) {
        return status;
    }
    // The destination comes first, and errors of the setup are recorded on it.
    sqlite3_backup* backup = sqlite3_backup_init(target.Handle(), "main", source.Handle(), "main");
    if (!backup) return target.LastStatus();
    // -1 copies all remaining pages in a single step, so only SQLITE_DONE means a complete copy.
    const int stepCode = sqlite3_backup_step(backup, -1);
    // Called whatever the step returned, because it frees the backup object before `target`
    // closes.
    sqlite3_backup_finish(backup);
    if (stepCode != SQLITE_DONE) return {stepCode, sqlite3_errstr(stepCode)};
    return {};
}

}  // namespace engine::store_internal

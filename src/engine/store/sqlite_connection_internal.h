#pragma once
// Thin owners of SQLite connections and statements for the store; no SQLite header leaks out of here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store_internal {

/// A SQLite result code with the connection's message at the time it happened.
struct SqlStatus {
    int code = 0;  ///< extended result code; 0 is SQLITE_OK
    std::string message;

    /// True for SQLITE_OK, SQLITE_ROW and SQLITE_DONE.
    bool Ok() const;
    /// True when the code says the file's contents are damaged, not that the disk or a lock failed.
    bool IsDamage() const;
};

/// A prepared statement, finalized when it goes out of scope.
class SqlStatement {
  public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    /// The outcome of preparing; a failed statement must not be stepped.
    const SqlStatus& PrepareStatus() const { return prepareStatus_; }
    /// Returns SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    /// Makes the statement ready to run again and drops its bindings.
    void Reset();

    /// Parameters count from 1, as in SQLite.
    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);

    /// Columns count from 0; valid after Step() returned SQLITE_ROW.
    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    /// The column as bytes (embedded NULs kept); valid until the next Step() or Reset().
    std::string_view ColumnText(int column) const;
    bool ColumnIsNull(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
    SqlStatus prepareStatus_;
};

/// One SQLite connection, closed when it goes out of scope.
class SqlConnection {
  public:
    SqlConnection() = default;
    ~SqlConnection();
    SqlConnection(SqlConnection&& other) noexcept;
    SqlConnection& operator=(SqlConnection&& other) noexcept;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    /// Opens (creating when missing) without reading the file yet; SQLite reads it at the first statement.
    /// The path must be absolute so that SQLite never takes it for a URI.
    static SqlStatus Open(const std::filesystem::path& file, const std::string& vfsName, int busyTimeoutMs,
                          SqlConnection& out);

    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    /// Closes now; later calls see IsOpen() false.
    void Close();

    /// Runs one or more statements that return no rows needed by the caller.
    SqlStatus Exec(const char* sql);
    /// Runs a statement whose first row's first column is wanted as text; empty when there is no row.
    SqlStatus QueryText(const char* sql, std::string& out);
    /// Same, as an integer.
    SqlStatus QueryInt(const char* sql, int64_t& out);
    /// The status of the connection's last failed call.
    SqlStatus LastStatus() const;
    /// Status after a statement stepped to `code`.
    SqlStatus StatusOf(int code) const;

    void SetBusyTimeout(int milliseconds);
    /// Whether closing the last connection folds the WAL into the database (SQLite's default) or leaves both.
    void SetCheckpointOnClose(bool checkpoint);
    /// True when SQLite could open the main database only for reading.
    bool IsReadOnly() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int RowsChanged() const;
    /// True when a transaction is open (so a failed COMMIT still needs a ROLLBACK).
    bool InTransaction() const;
    /// Copies what it can of the WAL into the database without waiting for, or blocking, anyone.
    SqlStatus CheckpointPassive();
    /// Calls `onCommit(context, walPages)` after each commit of this connection; replaces auto-checkpointing.
    void SetWalHook(int (*onCommit)(void* context, sqlite3* db, const char* dbName, int walPages),
                    void* context);

  private:
    sqlite3* db_ = nullptr;
};

/// Copies the whole main database of `source` into a new file at `destination` with the online backup API.
SqlStatus CopyDatabase(SqlConnection& source, const std::filesystem::path& destination,
                       const std::string& vfsName);

}  // namespace engine::store_internal

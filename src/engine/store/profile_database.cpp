#include "engine/store/profile_database_internal.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/store/store_files_internal.h"

namespace engine::store_internal {

namespace fs = std::filesystem;

namespace {

FileCheck Failed(const SqlStatus& status, std::string_view doing) {
    FileCheck check;
    check.status = status;
    check.verdict = status.IsDamage() ? FileVerdict::Damaged : FileVerdict::Trouble;
    check.reason = fmt::format("{}: {}", doing, status.message);
    return check;
}

FileCheck Damaged(std::string reason) {
    FileCheck check;
    check.verdict = FileVerdict::Damaged;
    check.reason = std::move(reason);
    return check;
}

struct ColumnShape {
    std::string_view name;
    std::string_view declaredType;
    bool primaryKey;
};

// The columns as kCreateTable declares them; all three are NOT NULL.
constexpr ColumnShape kColumns[] = {{"key", "TEXT", true}, {"type", "TEXT", false}, {"value", "", false}};

// Returns an empty text when the schema is ours, else what is wrong with it.
SqlStatus CheckSchema(SqlConnection& db, bool& empty, std::string& problem) {
    empty = false;
    problem.clear();
    bool hasTable = false;
    {
        SqlStatement objects(db.Handle(), "SELECT type, name, sql FROM sqlite_schema");
        if (!objects.PrepareStatus().Ok()) return objects.PrepareStatus();
        int code = 0;
        int count = 0;
        while ((code = objects.Step()) == SQLITE_ROW) {
            ++count;
            const std::string type(objects.ColumnText(0));
            const std::string name(objects.ColumnText(1));
            if (type == "table" && name == "profile") {
                hasTable = true;
                // Every profile the game made holds exactly this text. A table of the same columns declared
                // otherwise (a stricter CHECK, a key compared without case) passes the column test and then
                // refuses every save.
                if (objects.ColumnText(2) != kCreateTable)
                    problem = "the profile table is declared otherwise";
            } else if (!(type == "index" && name == "sqlite_autoindex_profile_1")) {
                problem = fmt::format("unexpected {} '{}'", type, name);
            }
        }
        if (code != SQLITE_DONE) return db.StatusOf(code);
        if (count == 0) {
            empty = true;
            return {};
        }
    }
    if (!problem.empty()) return {};
    if (!hasTable) {
        problem = "no profile table";
        return {};
    }
    SqlStatement columns(db.Handle(), "PRAGMA table_info(profile)");
    if (!columns.PrepareStatus().Ok()) return columns.PrepareStatus();
    int code = 0;
    size_t index = 0;
    while ((code = columns.Step()) == SQLITE_ROW) {
        if (index >= std::size(kColumns)) {
            problem = "the profile table has extra columns";
            break;
        }
        const ColumnShape& want = kColumns[index++];
        const bool matches = columns.ColumnText(1) == want.name &&
                             columns.ColumnText(2) == want.declaredType && columns.ColumnInt(3) == 1 &&
                             (columns.ColumnInt(5) == 1) == want.primaryKey;
        if (!matches) {
            problem = fmt::format("the profile table's column {} is not as expected", index);
            break;
        }
    }
    if (code != SQLITE_DONE && code != SQLITE_ROW) return db.StatusOf(code);
    if (problem.empty() && index != std::size(kColumns)) problem = "the profile table lacks columns";
    return {};
}

}  // namespace

FileCheck OpenAndCheck(const fs::path& file, const StoreOptions& options, SqlConnection& db) {
    if (SqlStatus status = SqlConnection::Open(file, options.vfsName, options.openBusyTimeoutMs, db);
        !status.Ok()) {
        return Failed(status, "cannot open");
    }
    // Until the file is known to be healthy, closing must not copy a WAL into it: a damaged file is kept as
    // found.
    db.SetCheckpointOnClose(false);
    int64_t applicationId = 0;
    if (SqlStatus status = db.QueryInt("PRAGMA application_id", applicationId); !status.Ok()) {
        return Failed(status, "cannot read the header");
    }
    // Settled only now: SQLite opens the file lazily, at the first statement.
    if (db.IsReadOnly()) {
        FileCheck check;
        check.status = {SQLITE_READONLY, "the database file is read-only"};
        check.reason = "the database file is read-only";
        return check;
    }
    if (applicationId != 0 && static_cast<uint32_t>(applicationId) != kApplicationId) {
        return Damaged(fmt::format("foreign application_id 0x{:08X}", static_cast<uint32_t>(applicationId)));
    }
    {
        // The full check, not quick_check: a key index that disagrees with the table passes the quick one,
        // and then every save of that key fails as malformed for as long as the game runs. On a profile of
        // 2,000 keys the full check adds nothing measurable to the few milliseconds an open takes.
        SqlStatement integrityCheck(db.Handle(), "PRAGMA integrity_check");
        if (!integrityCheck.PrepareStatus().Ok())
            return Failed(integrityCheck.PrepareStatus(), "integrity_check");
        const int code = integrityCheck.Step();
        if (code != SQLITE_ROW) return Failed(db.StatusOf(code), "integrity_check");
        std::string first(integrityCheck.ColumnText(0));
        if (first != "ok") {
            // The report spans lines; the log wants one.
            std::replace(first.begin(), first.end(), '\n', ' ');
            if (first.size() > 200) first = first.substr(0, 200) + "...";
            return Damaged("integrity_check failed: " + first);
        }
    }
    bool empty = false;
    std::string problem;
    if (SqlStatus status = CheckSchema(db, empty, problem); !status.Ok())
        return Failed(status, "reading the schema");
    if (!problem.empty()) return Damaged("wrong table shape: " + problem);
    FileCheck check;
    check.verdict = empty ? FileVerdict::Empty : FileVerdict::Good;
    check.needsStamp = applicationId == 0;
    db.SetCheckpointOnClose(true);
    return check;
}

SqlStatus Configure(SqlConnection& db, const FileCheck& check) {
    std::string mode;
    if (SqlStatus status = db.QueryText("PRAGMA journal_mode=WAL", mode); !status.Ok()) return status;
    if (mode != "wal") return {SQLITE_CANTOPEN, "cannot switch the journal to WAL (it stays " + mode + ")"};
    // Checkpoints run on the store's own thread; SQLite's automatic one would stall the frame that triggers
    // it.
    const std::string settings = fmt::format(
        "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit={};", 4 << 20);
    if (SqlStatus status = db.Exec(settings.c_str()); !status.Ok()) return status;
    if (check.verdict == FileVerdict::Empty || check.needsStamp) {
        const std::string create = fmt::format(
            "BEGIN IMMEDIATE; PRAGMA application_id={}; {}; COMMIT;", static_cast<int32_t>(kApplicationId),
            check.verdict == FileVerdict::Empty ? kCreateTable : "SELECT 1");
        if (SqlStatus status = db.Exec(create.c_str()); !status.Ok()) {
            if (db.InTransaction()) db.Exec("ROLLBACK");
            return status;
        }
    }
    return {};
}

SqlStatus LoadEntries(SqlConnection& db, const std::function<void(std::string, StoreValue)>& sink,
                      int& skipped) {
    skipped = 0;
    SqlStatement rows(db.Handle(), "SELECT key, type, value FROM profile");
    if (!rows.PrepareStatus().Ok()) return rows.PrepareStatus();
    int code = 0;
    while ((code = rows.Step()) == SQLITE_ROW) {
        std::string key(rows.ColumnText(0));
        const std::string_view type = rows.ColumnText(1);
        const int valueType = rows.ColumnType(2);
        if (type == "int" && valueType == SQLITE_INTEGER) {
            const int64_t value = rows.ColumnInt(2);
            if (value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max()) {
                sink(std::move(key), StoreValue(static_cast<int32_t>(value)));
                continue;
            }
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            // A finite double past the float range has no float to become (the cast is undefined): skipped
            // like a value of the wrong type.
            const double value = rows.ColumnDouble(2);
            if (std::isinf(value) || std::abs(value) <= std::numeric_limits<float>::max()) {
                sink(std::move(key), StoreValue(static_cast<float>(value)));
                continue;
            }
        } else if (type == "float" && valueType == SQLITE_TEXT && rows.ColumnText(2) == kNotANumberText) {
            sink(std::move(key), StoreValue(std::numeric_limits<float>::quiet_NaN()));
            continue;
        } else if (type == "text" && valueType == SQLITE_TEXT) {
            sink(std::move(key), StoreValue(std::string(rows.ColumnText(2))));
            continue;
        }
        ++skipped;
    }
    return code == SQLITE_DONE ? SqlStatus{} : db.StatusOf(code);
}

bool RestoreBackup(const fs::path& file, const fs::path& backup, const StoreOptions& options,
                   std::string& why) {
    std::error_code ec;
    if (!fs::exists(backup, ec)) {
        why = "there is no backup";
        return false;
    }
    const fs::path restoring = WithSuffix(file, ".restoring");
    RemoveWithCompanions(restoring);
    fs::copy_file(backup, restoring, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        why = fmt::format("cannot copy the backup {}: {}", backup.string(), ec.message());
        RemoveWithCompanions(restoring);
        return false;
    }
    FileCheck check;
    {
        SqlConnection db;
        check = OpenAndCheck(restoring, options, db);
    }
    if (check.verdict != FileVerdict::Good) {
        why = fmt::format("the backup {} is unusable too ({})", backup.string(), check.reason);
        RemoveWithCompanions(restoring);
        return false;
    }
    for (std::string_view suffix : kCompanionSuffixes)
        fs::remove(WithSuffix(restoring, suffix), ec);
    fs::rename(restoring, file, ec);
    if (ec) {
        why = fmt::format("cannot move the backup into place: {}", ec.message());
        RemoveWithCompanions(restoring);
        return false;
    }
    return true;
}

SqlStatus WriteBackup(SqlConnection& db, const fs::path& backup, const std::string& vfsName) {
    const fs::path writing = WithSuffix(backup, ".writing");
    RemoveWithCompanions(writing);
    SqlStatus status = CopyDatabase(db, writing, vfsName);
    std::error_code ec;
    // Only a complete copy that is on the disk may replace the previous backup: a crash or a power cut
    // mid-copy must leave the old one whole.
    if (status.Ok() && !SyncFile(writing, ec))
        status = {SQLITE_IOERR_FSYNC, "cannot sync the backup: " + ec.message()};
    if (status.Ok()) {
        fs::rename(writing, backup, ec);
        if (ec) status = {SQLITE_IOERR, "cannot rename the backup into place: " + ec.message()};
    }
    if (!status.Ok()) RemoveWithCompanions(writing);
    return status;
}

StoreErrorKind ErrorKindOf(const SqlStatus& status) {
    switch (status.code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreErrorKind::Busy;
        case SQLITE_READONLY:
            return StoreErrorKind::ReadOnly;
        default:
            return StoreErrorKind::Io;
    }
}

}  // namespace engine::store_internal

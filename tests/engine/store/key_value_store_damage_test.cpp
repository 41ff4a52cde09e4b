// A damaged profile is set aside whole and replaced by the last healthy backup, or by a fresh profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using store_test::RawDatabase;
using store_test::ReadBytes;
using store_test::TempFolder;
using store_test::WriteBytes;

constexpr int kKeys = 300;
constexpr size_t kPage = 4096;

std::string KeyOf(int i) {
    return "key" + std::to_string(i);
}
std::string TextOf(int i) {
    return "challenge description number " + std::to_string(i) + " of the profile";
}

// Big enough for a b-tree of several levels, so damage to inner pages has something to break.
void WriteProfile(const fs::path& file) {
    auto result = KeyValueStore::Open(file);
    ASSERT_TRUE(result) << result.error.message;
    for (int i = 0; i < kKeys; ++i)
        result.store->SetText(KeyOf(i), TextOf(i));
    result.store->SetInt("Coins", 1234);
}

// Every damage here is one that SQLite's checks can see; damage to a value's bytes alone cannot be told.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

void OverwriteHeader(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    bytes.replace(0, 100, std::string(100, 'x'));
    WriteBytes(file, bytes);
}

void Truncate(const fs::path& file) {
    ASSERT_EQ(::truncate(file.c_str(), kPage + kPage / 2), 0);
}

void ReplaceWithText(const fs::path& file) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "This is a text file, not a profile.\n";
    WriteBytes(file, text);
}

void ZeroPages(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3 * kPage);
    bytes.replace(kPage, 2 * kPage, std::string(2 * kPage, '\0'));
    WriteBytes(file, bytes);
}

void OverwriteRandomly(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    engine::Random random(20241223);
    // The page headers and cell pointers of every b-tree page, where a wrong byte breaks the structure.
    for (size_t page = 1; page * kPage < bytes.size(); ++page) {
        for (size_t i = 0; i < 24; ++i)
            bytes[page * kPage + i] = static_cast<char>(random.NextBits());
    }
    WriteBytes(file, bytes);
}

// Reading every row never touches the key index, so only the check at open sees this before play would.
void BreakKeyIndex(const fs::path& file) {
    size_t root = 0;
    {
        RawDatabase raw(file);
        const auto rows =
            raw.Rows("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_profile_1'");
        ASSERT_EQ(rows.size(), 1u);
        root = std::stoul(rows[0]);
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(root, 1u);
    bytes.replace((root - 1) * kPage, 12, std::string(12, '\xff'));
    WriteBytes(file, bytes);
}

// The key index's entry for "Coins" names a row that does not exist. Every page stays well formed, so a
// page-level check passes, and then every save of the key fails as "database disk image is malformed".
void PointIndexAtAMissingRow(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    // An index record: header size 3, a text of 5 bytes (serial type 23), the row id as a 2-byte integer.
    const std::string entry = std::string("\x03\x17\x02", 3) + "Coins";
    const size_t at = bytes.find(entry);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(entry, at + 1), std::string::npos);
    bytes.replace(at + entry.size(), 2, "\x7f\xff");
    WriteBytes(file, bytes);
}

void StampForeignId(const fs::path& file) {
    RawDatabase raw(file);
    ASSERT_EQ(raw.Exec("PRAGMA application_id = 1234"), SQLITE_OK);
}

void AddForeignTable(const fs::path& file) {
    RawDatabase raw(file);
    ASSERT_EQ(raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER)"), SQLITE_OK);
}

void ChangeColumns(const fs::path& file) {
    RawDatabase raw(file);
    ASSERT_EQ(raw.Exec("DROP TABLE profile; CREATE TABLE profile(key TEXT PRIMARY KEY, value)"), SQLITE_OK);
}

// The same columns, declared so that no float or text can ever be saved.
void NarrowTheTypes(const fs::path& file) {
    RawDatabase raw(file);
    ASSERT_EQ(
        raw.Exec("DROP TABLE profile; CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                 "NULL CHECK(type IN ('int')), value NOT NULL)"),
        SQLITE_OK);
}

const Damage kDamages[] = {
    {"OverwrittenHeader", OverwriteHeader},
    {"TruncatedFile", Truncate},
    {"TextFile", ReplaceWithText},
    {"ZeroedPages", ZeroPages},
    {"RandomOverwrites", OverwriteRandomly},
    {"BrokenKeyIndex", BreakKeyIndex},
    {"IndexPointsAtAMissingRow", PointIndexAtAMissingRow},
    {"ForeignApplicationId", StampForeignId},
    {"ForeignTable", AddForeignTable},
    {"WrongColumns", ChangeColumns},
    {"NarrowedTypes", NarrowTheTypes},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

enum class Backup { Healthy, Missing, DamagedToo };

class DamagedProfile : public ::testing::TestWithParam<std::tuple<Damage, Backup>> {};

TEST_P(DamagedProfile, IsSetAsideAndReplacedByTheBackupOrAFreshProfile) {
    const auto& [damage, backup] = GetParam();
    TempFolder folder;
    const fs::path file = folder / "profile.sqlite3";
    const fs::path backupFile = folder / "profile.sqlite3.backup";
    WriteProfile(file);
    // The backup is written after a clean open, so the second open backs up what the first one wrote.
    { ASSERT_TRUE(KeyValueStore::Open(file)); }
    ASSERT_TRUE(fs::exists(backupFile));
    if (backup == Backup::Missing) fs::remove(backupFile);
    if (backup == Backup::DamagedToo) OverwriteHeader(backupFile);

    damage.apply(file);
    const std::string damagedBytes = ReadBytes(file);
    {
        auto result = KeyValueStore::Open(file);
        ASSERT_TRUE(result) << result.error.message;
        KeyValueStore& store = *result.store;
        ASSERT_TRUE(store.RecoveryNotice());
        if (backup == Backup::Healthy) {
            EXPECT_NE(store.RecoveryNotice()->find("restored"), std::string::npos) << *store.RecoveryNotice();
            EXPECT_EQ(store.GetInt("Coins"), 1234);
            EXPECT_EQ(store.Entries().size(), static_cast<size_t>(kKeys + 1));
            EXPECT_EQ(store.GetText(KeyOf(kKeys - 1)), TextOf(kKeys - 1));
        } else {
            EXPECT_NE(store.RecoveryNotice()->find("new profile"), std::string::npos)
                << *store.RecoveryNotice();
            EXPECT_TRUE(store.Entries().empty());
        }
        store.SetInt("AfterRecovery", 1);
    }
    // One set: the database and the -wal and -shm that SQLite made while looking at it.
    const auto setAside = store_test::NamesStartingWith(folder.Path(), "profile.sqlite3.corrupt-");
    ASSERT_FALSE(setAside.empty());
    for (const std::string& name : setAside) {
        EXPECT_TRUE(name == setAside[0] || name == setAside[0] + "-wal" || name == setAside[0] + "-shm")
            << name;
    }
    EXPECT_EQ(ReadBytes(folder / setAside[0]), damagedBytes) << "the evidence is kept as it was";

    // What replaced the damaged file is a healthy profile from now on.
    auto reopened = KeyValueStore::Open(file);
    ASSERT_TRUE(reopened) << reopened.error.message;
    EXPECT_FALSE(reopened.store->RecoveryNotice());
    EXPECT_EQ(reopened.store->GetInt("AfterRecovery"), 1);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Damage, Backup>>& info) {
    const char* backups[] = {"BackupHealthy", "BackupMissing", "BackupDamagedToo"};
    return std::string(std::get<0>(info.param).name) + "_" +
           backups[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, DamagedProfile,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::Values(Backup::Healthy, Backup::Missing,
                                                              Backup::DamagedToo)),
                         CaseName);

TEST(KeyValueStore, TheWalAndShmOfADamagedProfileAreSetAsideWithIt) {
    TempFolder folder;
    const fs::path file = folder / "profile.sqlite3";
    WriteProfile(file);
    // A copy of the game that dies without closing leaves its -wal and -shm behind.
    const std::string report = store_test::RunInChild(
        [&] {
            auto result = KeyValueStore::Open(file);
            if (!result) return result.error.message;
            result.store->SetInt("Coins", 99);
            if (!result.store->WaitUntilSaved()) return std::string("not saved");
            ::_exit(0);
            return std::string();
        },
        false);
    ASSERT_EQ(report, "");
    ASSERT_TRUE(fs::exists(folder / "profile.sqlite3-wal"));
    const std::string walBytes = ReadBytes(folder / "profile.sqlite3-wal");
    OverwriteHeader(file);

    auto result = KeyValueStore::Open(file);
    ASSERT_TRUE(result) << result.error.message;
    EXPECT_TRUE(result.store->RecoveryNotice());
    const auto setAside = store_test::NamesStartingWith(folder.Path(), "profile.sqlite3.corrupt-");
    ASSERT_EQ(setAside.size(), 3u);
    EXPECT_EQ(setAside[1], setAside[0] + "-shm");
    EXPECT_EQ(setAside[2], setAside[0] + "-wal");
    EXPECT_EQ(ReadBytes(folder / setAside[2]), walBytes);
}

TEST(KeyValueStore, OnlyTheThreeNewestSetsOfDamagedFilesAreKept) {
    TempFolder folder;
    const fs::path file = folder / "profile.sqlite3";
    std::vector<std::string> damagedContents;
    for (int round = 0; round < 5; ++round) {
        const std::string content = "damaged profile, round " + std::to_string(round);
        WriteBytes(file, std::string(5000, '#') + content);
        damagedContents.push_back(ReadBytes(file));
        auto result = KeyValueStore::Open(file);
        ASSERT_TRUE(result) << result.error.message;
        EXPECT_TRUE(result.store->RecoveryNotice());
    }
    const auto setAside = store_test::NamesStartingWith(folder.Path(), "profile.sqlite3.corrupt-");
    ASSERT_EQ(setAside.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadBytes(folder / setAside[i]), damagedContents[i + 2]) << setAside[i];
}

}  // namespace

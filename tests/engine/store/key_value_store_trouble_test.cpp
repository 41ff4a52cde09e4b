// Trouble is not damage: a busy, locked, read-only or failing disk never sets the profile aside, never
// changes its file, and never loses a value the game wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::StoreErrorKind;
using store_test::RawDatabase;
using store_test::ReadBytes;
using store_test::TempFolder;

// Each test starts from a closed profile holding Coins 10 and LevelName, then reopens it with the
// same options. The file's bytes and rows can thus be compared with a known state.
class StoreTrouble : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the open, because SQLite looks the VFS up by name and fails if it is
        // not registered.
        store_test::RegisterFaultVfs();
        options.vfsName = store_test::kFaultVfsName;
        // Short, so that an open against a database held on purpose gives up quickly.
        options.openBusyTimeoutMs = 50;
        // A closed profile has everything folded into the database file, which then must not change.
        auto result = KeyValueStore::Open(file, options);
        ASSERT_TRUE(result) << result.error.message;
        result.store->SetInt("Coins", 10);
        result.store->SetText("LevelName", "Convoy escort");
    }
    // The fault is shared by the whole process. Clearing it here keeps a test that stopped at an
    // assertion from breaking the next one.
    void TearDown() override { store_test::SetDiskFault(store_test::DiskFault::None); }

    // The raw connection uses the default VFS, so it can read while a fault is set. It also sees
    // rows committed to the WAL, which a comparison of the database file's bytes would miss.
    std::vector<std::string> RowsInFile() {
        RawDatabase raw(file);
        return raw.Rows("SELECT key, value FROM profile ORDER BY key");
    }

    void ExpectNothingSetAside() {
        EXPECT_TRUE(store_test::NamesStartingWith(folder.Path(), "profile.sqlite3.corrupt").empty());
    }

    // Must stay declared before file, whose initialiser uses it; members are initialised in the
    // order of declaration.
    TempFolder folder;
    fs::path file = folder / "profile.sqlite3";
    engine::StoreOptions options;
};

class FailingDisk : public StoreTrouble, public ::testing::WithParamInterface<store_test::DiskFault> {};

TEST_P(FailingDisk, KeepsTheFramesWritesQueuedUntilTheDiskWorksAgain) {
    auto result = KeyValueStore::Open(file, options);
    ASSERT_TRUE(result) << result.error.message;
    KeyValueStore& store = *result.store;
    // Covers the database file only, not the -wal beside it.
    const std::string before = ReadBytes(file);

    store_test::SetDiskFault(GetParam());
    // Coins goes 11, 12, 13 while each frame also adds a key of its own. A dropped frame would
    // show as a missing Frame key even though Coins ended up right.
    for (int frame = 0; frame < 3; ++frame) {
        store.SetInt("Coins", 11 + frame);
        store.SetText("Frame" + std::to_string(frame), "written while the disk failed");
        store.CommitFrame();
    }
    // The wait has to report failure rather than block until the disk recovers, and reads must
    // still give the newest value, 13.
    EXPECT_FALSE(store.WaitUntilSaved());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("Coins"), 13);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(RowsInFile(), (std::vector<std::string>{"Coins|10", "LevelName|Convoy escort"}));

    store_test::SetDiskFault(store_test::DiskFault::None);
    // No new write or CommitFrame happens in between: the wait alone must try the kept frames
    // again.
    EXPECT_TRUE(store.WaitUntilSaved());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(RowsInFile(),
              (std::vector<std::string>{"Coins|13", "Frame0|written while the disk failed",
                                        "Frame1|written while the disk failed",
                                        "Frame2|written while the disk failed", "LevelName|Convoy escort"}));
    ExpectNothingSetAside();
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, FailingDisk,
                         ::testing::Values(store_test::DiskFault::Full, store_test::DiskFault::IoError),
                         [](const auto& param) {
                             // Becomes the end of the test's name, where GoogleTest allows only
                             // letters, digits and underscores.
                             return param.param == store_test::DiskFault::Full ? "DiskFull" : "IoError";
                         });

TEST_F(StoreTrouble, ADatabaseLockedByAnotherProgramDelaysSavingUntilItLetsGo) {
    auto result = KeyValueStore::Open(file, options);
    ASSERT_TRUE(result) << result.error.message;
    KeyValueStore& store = *result.store;
    const std::string before = ReadBytes(file);
    {
        RawDatabase other(file);
        // Takes the write lock without changing anything. In WAL mode others can still read, but a
        // second writer gets SQLITE_BUSY.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store.SetInt("Coins", 20);
        EXPECT_FALSE(store.WaitUntilSaved());
        EXPECT_FALSE(store.WaitUntilSaved()) << "a retry while the lock is held fails again";
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(store.GetInt("Coins"), 20);
        EXPECT_EQ(ReadBytes(file), before);
        // The other connection wrote nothing, so rolling back just frees the lock, and the value
        // 20 can then be saved.
        ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    }
    EXPECT_TRUE(store.WaitUntilSaved());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(RowsInFile(), (std::vector<std::string>{"Coins|20", "LevelName|Convoy escort"}));
}

TEST_F(StoreTrouble, FramesKeptWhileLockedAreSavedInTheirOrderErasesIncluded) {
    auto result = KeyValueStore::Open(file, options);
    ASSERT_TRUE(result) << result.error.message;
    KeyValueStore& store = *result.store;
    {
        RawDatabase other(file);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // The first frame, which fails to save and stays queued. Its Coins 50 and Money 7 must
        // both be wiped by the erase that follows.
        store.SetInt("Coins", 50);
        store.SetInt("Money", 7);
        EXPECT_FALSE(store.WaitUntilSaved());
        // Clear progress, then the first-run writes, all while the earlier frame is still unsaved.
        store.EraseAll();
        store.SetInt("TutorialLevel", 1);
        store.CommitFrame();
        // A third frame, after the erase. Were the erase replayed last, the table would end up
        // empty; were the first frame replayed last, Coins 50 would come back.
        store.SetInt("Money", 8);
        store.CommitFrame();
        ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    }
    EXPECT_TRUE(store.WaitUntilSaved());
    // LevelName and the original Coins are gone too, since the erase covers what was saved before
    // the lock as well as the queued frame.
    EXPECT_EQ(RowsInFile(), (std::vector<std::string>{"Money|8", "TutorialLevel|1"}));
}

TEST_F(StoreTrouble, ADatabaseHeldExclusivelyByAnotherProgramIsAnErrorAtOpenNotDamage) {
    const std::string before = ReadBytes(file);
    {
        RawDatabase other(file);
        // In WAL mode BEGIN EXCLUSIVE alone still lets readers in. The exclusive locking mode, set
        // before the first access, shuts out every other connection.
        ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
        auto result = KeyValueStore::Open(file, options);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.kind, StoreErrorKind::Busy) << result.error.message;
        EXPECT_NE(result.error.message.find(file.string()), std::string::npos) << result.error.message;
        // In this locking mode a commit does not give the lock up; it goes when the connection
        // closes at the end of the block. That is why the reopening comes after it.
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    EXPECT_EQ(ReadBytes(file), before);
    ExpectNothingSetAside();
    auto result = KeyValueStore::Open(file, options);
    ASSERT_TRUE(result) << result.error.message;
    EXPECT_EQ(result.store->GetInt("Coins"), 10);
}

// Permissions bind only an unprivileged user, so the open runs in a child process as one.
struct Unwritable {
    // Also used as the last part of the test's name.
    const char* name;
    fs::perms folderPermissions;
    // When true the files belong to root, so the child, as another user, may read them but not
    // write them.
    bool fileOwnedByOtherUser;
    StoreErrorKind expected;
    // A -wal and -shm left by another user: the profile opened and read, and every save failed.
    bool companionsOwnedByOtherUser = false;
};

class UnwritableProfile : public StoreTrouble, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableProfile, IsAClearErrorThatLeavesTheFileAsItWas) {
    const Unwritable& param = GetParam();
    const uid_t user = store_test::UnprivilegedUid();
    const uid_t owner = param.fileOwnedByOtherUser ? 0 : user;
    // Only root may hand a file to another owner, so the case is skipped for an ordinary user.
    if (param.fileOwnedByOtherUser && ::geteuid() != 0) GTEST_SKIP() << "needs root to give the file away";
    ASSERT_EQ(::chown(folder.Path().c_str(), user, user), 0);
    // chown fails on a missing name, so this also demands that the closed profile left its .lock
    // and .backup files behind.
    for (const char* name : {"profile.sqlite3", "profile.sqlite3.lock", "profile.sqlite3.backup"}) {
        ASSERT_EQ(::chown((folder / name).c_str(), owner, owner), 0) << name;
    }
    // Mode 0644: everyone reads, only the owner writes, so ownership alone decides whether the
    // child can write.
    const auto readableByAll =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readableByAll);
    if (param.companionsOwnedByOtherUser) {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files away";
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path companion = folder / (std::string("profile.sqlite3") + suffix);
            store_test::WriteBytes(companion, "");
            ASSERT_EQ(::chown(companion.c_str(), 0, 0), 0);
            fs::permissions(companion, readableByAll);
        }
    }
    // Comes last, because a read-only folder would keep an ordinary user from creating the
    // companions above.
    fs::permissions(folder.Path(), param.folderPermissions);
    const std::string before = ReadBytes(file);

    // The child cannot hand back an object, only text, so the outcome travels as the error kind's
    // number, a space and the message.
    const std::string report = store_test::RunInChild(
        [&] {
            auto result = KeyValueStore::Open(file, options);
            if (result) return std::string("opened");
            return std::to_string(static_cast<int>(result.error.kind)) + " " + result.error.message;
        },
        true);
    // Takes the part before the first space. The report "opened" has none, so it is compared whole
    // and matches no number.
    EXPECT_EQ(report.substr(0, report.find(' ')), std::to_string(static_cast<int>(param.expected))) << report;
    EXPECT_NE(report.find(file.parent_path().string()), std::string::npos) << report;

    // Reading the rows opens a WAL database, which may need to create files in the folder, so
    // write access has to return first.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(file), before);
    ExpectNothingSetAside();
    EXPECT_EQ(RowsInFile(), (std::vector<std::string>{"Coins|10", "LevelName|Convoy escort"}));
}

// Only the first case closes the folder. The other two leave it writable and expect ReadOnly: one
// over the database file itself, the other over companions beside a database file the child owns.
INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, UnwritableProfile,
    ::testing::Values(Unwritable{"ReadOnlyFolder", fs::perms::owner_read | fs::perms::owner_exec, false,
                                 StoreErrorKind::Unwritable},
                      Unwritable{"ReadOnlyFile", fs::perms::owner_all, true, StoreErrorKind::ReadOnly},
                      Unwritable{"ReadOnlyWal", fs::perms::owner_all, false, StoreErrorKind::ReadOnly, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

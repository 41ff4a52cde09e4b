// The store's everyday contract: typed values, the end-of-frame commit, erasing, reopening, one copy at a
// time.
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "store_test_support.h"

namespace {

using engine::KeyValueStore;
using engine::StoreErrorKind;
using store_test::RawDatabase;
using store_test::TempFolder;

// Returns null after a failed open, having recorded the error text as a non-fatal failure, so
// callers check the pointer with ASSERT_TRUE before using it. The caller becomes the only owner,
// and letting the pointer go closes the profile.
std::unique_ptr<KeyValueStore> OpenOrFail(const std::filesystem::path& file) {
    engine::StoreOpenResult result = KeyValueStore::Open(file);
    EXPECT_TRUE(result) << result.error.message;
    return std::move(result.store);
}

// The parent folder "nested" does not exist yet, so opening has to create it. The inner block
// closes the store first, so the raw connection sees what a closed profile leaves on disk.
TEST(KeyValueStore, ANewProfileIsAnEmptyWalDatabaseMarkedAsOurs) {
    TempFolder folder;
    const auto file = folder / "nested/profile.sqlite3";
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Coins"), 0);
        EXPECT_EQ(store->GetFloat("Energy"), 0.0f);
        EXPECT_EQ(store->GetText("LevelName"), "");
        // Comes after the reads on purpose: asking for a missing key must not create it. Only
        // HasKey can tell a missing key from a stored 0.
        EXPECT_FALSE(store->HasKey("Coins"));
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_FALSE(store->RecoveryNotice());
        EXPECT_EQ(store->File(), file);
    }
    RawDatabase raw(file);
    EXPECT_EQ(raw.Rows("PRAGMA application_id"), std::vector<std::string>{std::to_string(0x56414C4B)});
    // WAL mode is recorded in the database file itself, which is why a fresh connection reports it
    // too.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // SQLite keeps the text of CREATE TABLE as it was written, so even a change of spacing in the
    // store's schema fails here. A second table would add a row and fail as well.
    EXPECT_EQ(raw.Rows("SELECT type || ' ' || name || ': ' || sql FROM sqlite_schema WHERE type = 'table'"),
              std::vector<std::string>{
                  "table profile: CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                  "CHECK(type IN ('int','float','text')), value NOT NULL)"});
}

TEST(KeyValueStore, AReadOfAnotherTypeSeesTheKeyAsMissing) {
    auto store = KeyValueStore::CreateInMemory();
    store->SetInt("Coins", 7);
    store->SetFloat("Energy", 0.5f);
    store->SetText("LevelName", "Tank column");
    EXPECT_EQ(store->GetInt("Coins"), 7);
    // No conversion takes place: the key holds the int 7, yet the float read gives 0.0 and not
    // 7.0.
    EXPECT_EQ(store->GetFloat("Coins"), 0.0f);
    EXPECT_EQ(store->GetText("Coins"), "");
    EXPECT_EQ(store->GetInt("Energy"), 0);
    EXPECT_EQ(store->GetText("Energy"), "");
    EXPECT_EQ(store->GetInt("LevelName"), 0);
    EXPECT_EQ(store->GetFloat("LevelName"), 0.0f);
    EXPECT_TRUE(store->HasKey("Coins") && store->HasKey("Energy") && store->HasKey("LevelName"));

    // A write of another type replaces the value and its type.
    store->SetFloat("Coins", 2.5f);
    // A key has one value of one type, so the old int must not linger beside the new float.
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetFloat("Coins"), 2.5f);
}

// The first store is closed before the second opens, so every value checked below has made the
// trip through the file.
TEST(KeyValueStore, EveryValueComesBackExactlyAfterReopening) {
    TempFolder folder;
    const auto file = folder / "profile.sqlite3";
    const std::string longText(100000, 'x');
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        store->SetInt("max", std::numeric_limits<int32_t>::max());
        store->SetInt("min", std::numeric_limits<int32_t>::min());
        store->SetInt("zero", 0);
        // Smaller than the smallest normal float, about 1.18e-38, so it is lost if subnormal
        // values are flushed to zero.
        store->SetFloat("small", 1e-38f);
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetFloat("negativeZero", -0.0f);
        store->SetFloat("infinity", std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a double into NULL, which the NOT NULL value column rejects,
        // so NaN cannot be stored as a plain real.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetText("unicode", "Übung — 演習 🚁");
        store->SetText("empty", "");
        store->SetText("long", longText);
        // The key would break any statement that pasted it between quotes, and the value checks
        // that text is stored by length.
        store->SetText("quote'; DROP TABLE profile; --", withNul);
        store->SetInt("", 42);
        // No CommitFrame came before, so the wait must also take in the writes of the frame still
        // under way.
        EXPECT_TRUE(store->WaitUntilSaved());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
    // GetInt would return 0 for a lost key as well, so presence is what has to be checked.
    EXPECT_TRUE(store->HasKey("zero"));
    EXPECT_EQ(store->GetFloat("small"), 1e-38f);
    EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
    // Negative zero compares equal to 0.0f, so only the sign bit shows that it survived. NaN below
    // needs isnan for a similar reason: it is unequal even to itself.
    EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero")));
    EXPECT_EQ(store->GetFloat("infinity"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetText("unicode"), "Übung — 演習 🚁");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetText("long"), longText);
    EXPECT_EQ(store->GetText("quote'; DROP TABLE profile; --"), withNul);
    EXPECT_EQ(store->GetInt(""), 42);
    // Four ints, five floats and four texts were written, which makes 13.
    EXPECT_EQ(store->Entries().size(), 13u);
}

TEST(KeyValueStore, WritesReachTheFileOnlyAfterTheEndOfTheFrame) {
    TempFolder folder;
    const auto file = folder / "profile.sqlite3";
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // Stays open beside the store: WAL mode lets a second connection read while the first one
    // writes.
    RawDatabase raw(file);
    const std::string query = "SELECT key, type, value FROM profile ORDER BY key";

    // Two writes to one key in the same frame; the later one wins in memory at once and is the
    // only one seen in the file.
    store->SetInt("Coins", 5);
    store->SetInt("Coins", 6);
    store->SetFloat("Energy", 0.25f);
    store->SetText("LevelName", "Night shift");
    EXPECT_EQ(store->GetInt("Coins"), 6);
    EXPECT_TRUE(store->HasUnsavedChanges());
    // Gives a write that left too early time to land, so that the empty result below means
    // something.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(raw.Rows(query).empty());

    store->CommitFrame();
    EXPECT_TRUE(store->WaitUntilSaved());
    EXPECT_FALSE(store->HasUnsavedChanges());
    // 0.25 is exact in binary, so its text form has no rounding digits.
    EXPECT_EQ(raw.Rows(query),
              (std::vector<std::string>{"Coins|int|6", "Energy|float|0.25", "LevelName|text|Night shift"}));

    // Rewriting a value it already holds queues nothing.
    store->SetInt("Coins", 6);
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST(KeyValueStore, CheckpointsKeepTheWalSmallWhileTheProfileStaysOpen) {
    TempFolder folder;
    const auto file = folder / "profile.sqlite3";
    const auto wal = folder / "profile.sqlite3-wal";
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    const uintmax_t emptySize = std::filesystem::file_size(file);
    // Unchecked, 3000 frames of 20 writes spread over 2000 keys grow the WAL past 100 MB.
    uintmax_t largestWal = 0;
    for (int frame = 1; frame <= 3000; ++frame) {
        // Frame 1 writes key20 to key39 and frame 100 writes key0 to key19, since 2000 % 2000 is
        // 0. A key comes round again after 100 frames with a new frame number, so no write is
        // skipped as unchanged.
        for (int i = 0; i < 20; ++i)
            store->SetInt("key" + std::to_string((frame * 20 + i) % 2000), frame);
        store->CommitFrame();
        // Waiting first drains the queue, so the size is taken with all frames so far written. The
        // maximum is kept because a last reading alone could miss an earlier peak.
        if (frame % 100 == 0) {
            ASSERT_TRUE(store->WaitUntilSaved());
            largestWal = std::max(largestWal, std::filesystem::file_size(wal));
        }
    }
    EXPECT_GT(std::filesystem::file_size(file), emptySize) << "checkpoints copied the WAL into the database";
    // The limit is 3 * 1048576 = 3145728 bytes.
    EXPECT_LT(largestWal, 3u << 20);
}

TEST(KeyValueStore, EraseAllEmptiesTheFileTogetherWithTheFramesLaterWrites) {
    TempFolder folder;
    const auto file = folder / "profile.sqlite3";
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        RawDatabase raw(file);
        for (int i = 0; i < 50; ++i)
            store->SetInt("key" + std::to_string(i), i);
        ASSERT_TRUE(store->WaitUntilSaved());

        // Written before the erase in the same frame, so it must vanish with the 50 saved keys.
        store->SetInt("key7", 700);
        store->EraseAll();
        EXPECT_FALSE(store->HasKey("key7"));
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("TutorialLevel", 1);
        // Readers of the store see the erase at once, while the file keeps its 50 rows until the
        // frame is saved.
        EXPECT_EQ(raw.Rows("SELECT count(*) FROM profile"), std::vector<std::string>{"50"});
        ASSERT_TRUE(store->WaitUntilSaved());
        EXPECT_EQ(raw.Rows("SELECT key, value FROM profile"), std::vector<std::string>{"TutorialLevel|1"});
    }
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("TutorialLevel"), 1);
}

TEST(KeyValueStore, EntriesListEveryKeySortedWithItsTypeName) {
    // The keys go in as b, c, a, so the order a, b, c can come neither from insertion nor from the
    // type.
    auto store = KeyValueStore::CreateInMemory();
    store->SetText("b", "x");
    store->SetFloat("c", 1.5f);
    store->SetInt("a", 3);
    std::vector<std::string> listed;
    for (const auto& entry : store->Entries())
        listed.push_back(entry.key + ":" + std::string(entry.TypeName()));
    EXPECT_EQ(listed, (std::vector<std::string>{"a:int", "b:text", "c:float"}));
}

// The second copy may reach the file by another name: a symlink, or a hard link (with which SQLite would
// keep two write-ahead logs for one database).
TEST(KeyValueStore, ASecondCopyIsRefusedWhileTheFirstHasTheProfileOpenUnderAnyName) {
    TempFolder folder;
    const auto file = folder / "profile.sqlite3";
    std::filesystem::create_directories(folder / "elsewhere");
    const auto symlink = folder / "elsewhere/linked.sqlite3";
    const auto hardLink = folder / "elsewhere/hard.sqlite3";
    // The returned store is dropped at the end of the statement, which leaves a closed profile on
    // disk. A hard link can only be made to a file that exists.
    OpenOrFail(file);
    std::filesystem::create_symlink(file, symlink);
    std::filesystem::create_hard_link(file, hardLink);
    for (const auto& name : {file, symlink, hardLink}) {
        {
            auto first = OpenOrFail(file);
            ASSERT_TRUE(first);
            first->SetInt("Coins", 3);
            // Both copies live in one process, so the refusal cannot rest on POSIX record locks
            // alone, which never conflict within a process.
            engine::StoreOpenResult second = KeyValueStore::Open(name);
            ASSERT_FALSE(second) << name;
            EXPECT_EQ(second.error.kind, StoreErrorKind::AlreadyOpen) << second.error.message;
            // The message has to give the name this caller used, not the one the first copy was
            // opened by.
            EXPECT_NE(second.error.message.find(name.string()), std::string::npos) << second.error.message;
            EXPECT_NE(second.error.message.find("another running copy"), std::string::npos)
                << second.error.message;
        }
        // The first copy is closed by now, so the same name opens and leads to the same data: the
        // refusal was about the open copy, not the link.
        auto again = OpenOrFail(name);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetInt("Coins"), 3);
    }
}

TEST(KeyValueStore, AFolderThatCannotBeCreatedIsAClearError) {
    TempFolder folder;
    // An ordinary file stands where a parent folder is needed. That fails for root too, so the
    // test needs no change of user.
    store_test::WriteBytes(folder / "plain-file", "not a folder");
    engine::StoreOpenResult result = KeyValueStore::Open(folder / "plain-file/sub/profile.sqlite3");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error.kind, StoreErrorKind::Unwritable);
    EXPECT_NE(result.error.message.find("cannot create the profile folder"), std::string::npos)
        << result.error.message;
}

TEST(KeyValueStore, APathThatLooksLikeAUriIsAnOrdinaryFileName) {
    TempFolder folder;
    const std::filesystem::path current = std::filesystem::current_path();
    // The name has to be passed relative to start with "file:"; with the folder in front it would
    // start with a slash.
    std::filesystem::current_path(folder.Path());
    {
        // Relative, so SQLite would read it as a URI asking for a database in memory if given as it is.
        auto store = OpenOrFail("file:profile.sqlite3?mode=memory");
        ASSERT_TRUE(store);
        store->SetInt("Coins", 9);
    }
    std::filesystem::current_path(current);
    EXPECT_TRUE(std::filesystem::exists(folder / "file:profile.sqlite3?mode=memory"));
}

TEST(KeyValueStore, AStoreInMemoryKeepsValuesAndForgetsItsQueueAtCommit) {
    auto store = KeyValueStore::CreateInMemory();
    store->SetInt("Coins", 1);
    EXPECT_TRUE(store->HasUnsavedChanges());
    // There is no file to wait for, so the commit alone clears the unsaved state.
    store->CommitFrame();
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("Coins"), 1);
    EXPECT_TRUE(store->File().empty());
    store->EraseAll();
    store->CommitFrame();
    EXPECT_FALSE(store->HasKey("Coins"));
}

}  // namespace

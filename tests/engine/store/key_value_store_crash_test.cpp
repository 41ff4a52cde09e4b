// A copy of the game killed at any moment leaves an intact profile holding every frame it committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/base/random.h"
#include "engine/store/key_value_store.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

constexpr int kSlots = 16;

std::string SlotKey(int slot) {
    return "Slot" + std::to_string(slot);
}
std::string TextKey(int slot) {
    return "Text" + std::to_string(slot % 4);
}

// Every frame writes its number under "Frame", into one of kSlots slots and into a text, so a frame that
// reached the file only in part would show as slots that disagree with "Frame". Every third frame waits until
// it is saved and reports it; the others are killed while their save is still under way as often as not.
[[noreturn]] void WriteFramesUntilKilled(const fs::path& file, int reportFd) {
    auto result = KeyValueStore::Open(file);
    if (!result) ::_exit(3);
    KeyValueStore& store = *result.store;
    for (int frame = store.GetInt("Frame") + 1;; ++frame) {
        store.SetInt("Frame", frame);
        store.SetInt(SlotKey(frame % kSlots), frame);
        store.SetText(TextKey(frame), "frame " + std::to_string(frame));
        store.SetFloat("Half", static_cast<float>(frame) * 0.5f);
        store.CommitFrame();
        if (frame % 3 != 0 || !store.WaitUntilSaved()) continue;
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(4);
    }
}

// The last frame f <= frame with f % period == slot, or 0 when there is none yet.
int LastFrameOf(int frame, int slot, int period) {
    const int last = frame - ((frame - slot) % period + period) % period;
    return last >= 1 ? last : 0;
}

TEST(KeyValueStore, EveryCommittedFrameSurvivesAKillAtARandomMoment) {
    store_test::TempFolder folder;
    const fs::path file = folder / "profile.sqlite3";
    engine::Random random(7);
    int committed = 0;  // the last frame a child reported as committed
    int kills = 0;
    for (int round = 0; round < 100; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            WriteFramesUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        // Up to 50 ms reaches into opening, backing up, saving and checkpointing alike.
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 50000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        ++kills;
        int frame = 0;
        while (::read(fds[0], &frame, sizeof frame) == sizeof frame)
            committed = frame;
        ::close(fds[0]);

        auto result = KeyValueStore::Open(file);
        ASSERT_TRUE(result) << result.error.message;
        const KeyValueStore& store = *result.store;
        ASSERT_FALSE(store.RecoveryNotice()) << "round " << round << ": " << *store.RecoveryNotice();
        const int found = store.GetInt("Frame");
        // The frame being committed at the kill may have made it or not; nothing reported may be missing.
        ASSERT_GE(found, committed) << "round " << round;
        for (int slot = 0; slot < kSlots; ++slot) {
            ASSERT_EQ(store.GetInt(SlotKey(slot)), LastFrameOf(found, slot, kSlots))
                << "round " << round << ", frame " << found << ", slot " << slot;
        }
        for (int slot = 0; slot < 4; ++slot) {
            const int last = LastFrameOf(found, slot, 4);
            ASSERT_EQ(store.GetText(TextKey(slot)), last ? "frame " + std::to_string(last) : "")
                << "round " << round;
        }
        ASSERT_EQ(store.GetFloat("Half"), static_cast<float>(found) * 0.5f);
        committed = found;
    }
    EXPECT_EQ(kills, 100);
    EXPECT_GT(committed, 100) << "the writers should have committed many frames in all";
}

}  // namespace

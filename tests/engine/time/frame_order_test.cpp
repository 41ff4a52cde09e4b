// One frame of the real runtime, recorded hook by hook: the phases come in the order the game relies on,
// and the profile's commit comes after the last of them, so what a dying object writes is saved with its
// frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"
#include "engine/schedule/routine.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

// Writes one line to the shared journal from each hook under test. Awake writes nothing itself: it
// sets up a delayed call and a routine, so their lines show where the frame serves each of them.
// The contact and the destruction need other objects, a sphere to touch and a Doomed to destroy.
class Recorder : public engine::Behaviour {
  public:
    // Must not touch the journal: the test sets that pointer after AddComponent has returned, so
    // an Awake run inside AddComponent would still find it null.
    void Awake() override {
        // Asked for by name with no delay, yet expected after Update, so a zero delay waits for
        // the frame's own phase for due calls.
        Invoke("Due", 0.0f);
        StartRoutine(WaitAFrame());
    }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnCollisionEnter(const engine::Collision&) override { Note("contact"); }
    // The lookup guards the call, since Doomed is gone in any later frame. Destroy is expected to
    // be deferred: OnDestroy comes after LateUpdate, not in the middle of Update.
    void Update() override {
        Note("Update");
        if (engine::GameObject* doomed = runtime().FindObject("Doomed")) runtime().Destroy(*doomed);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void Due() { Note("due call"); }
    // Suspends before its first note, so the journal line marks the resumption, which comes after
    // the due call and before LateUpdate.
    engine::Routine WaitAFrame() {
        co_await engine::NextFrame();
        Note("routine");
    }
    void Note(const std::string& what) { journal->push_back(what); }

    std::vector<std::string>* journal = nullptr;
};

class Doomed : public engine::Behaviour {
  public:
    void OnDestroy() override {
        journal->push_back("OnDestroy");
        // The latest write a frame can make here; it reaches the file only if the commit follows
        // the destruction phase.
        runtime().store().SetInt("written while leaving", 1);
    }
    std::vector<std::string>* journal = nullptr;
};

TEST(FrameOrder, OneFrameRunsItsPhasesInOrderAndCommitsWhatTheyWrote) {
    // The process id keeps test processes running side by side out of each other's directory;
    // clearing it first drops a leftover profile that could already hold the key.
    const fs::path dir = fs::temp_directory_path() / ("valkoreth-frame-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> journal;
    {
        // Lives in an inner block so that it is gone before the profile is opened again below, and
        // before the journal its components point to.
        engine::Runtime runtime;
        engine::StoreOpenResult opened = engine::KeyValueStore::Open(dir / "profile.sqlite3");
        ASSERT_TRUE(opened) << opened.error.message;
        runtime.UseStore(std::move(opened.store));
        // Registered before a Recorder exists, because Awake names the method as text.
        runtime.registry().Class<Recorder>("Recorder").Method("Due", &Recorder::Due);
        runtime.registry().Class<Doomed>("Doomed");

        engine::GameObject& wall = runtime.CreateObject("Wall");
        // Centres 1.5 apart with radii of 1 each overlap by 0.5, so the first fixed step already
        // has a contact to report.
        wall.transform().SetPosition(glm::vec3(1.5f, 0.0f, 0.0f));
        wall.AddComponent<engine::SphereCollider>().SetRadius(1.0f);
        runtime.CreateObject("Doomed").AddComponent<Doomed>().journal = &journal;
        engine::GameObject& mover = runtime.CreateObject("Mover");
        mover.AddComponent<engine::SphereCollider>().SetRadius(1.0f);
        mover.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        mover.AddComponent<Recorder>().journal = &journal;

        // Long enough for exactly one fixed step of 0.02 s, hence a single FixedUpdate in the
        // list.
        runtime.Frame(0.02f);
        const std::vector<std::string> expected = {"Start",    "FixedUpdate", "contact",    "Update",
                                                   "due call", "routine",     "LateUpdate", "OnDestroy"};
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(runtime.FindObject("Doomed"), nullptr);

        // The store's thread saves a committed frame on its own; a write left out of the commit would stay
        // unsaved until the next frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (runtime.store().HasUnsavedChanges() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(runtime.store().HasUnsavedChanges()) << "the frame's writes were not committed with it";
    }
    // A fresh store reads from the file, so finding the value shows that it was saved and not
    // merely held in memory.
    engine::StoreOpenResult reopened = engine::KeyValueStore::Open(dir / "profile.sqlite3");
    ASSERT_TRUE(reopened) << reopened.error.message;
    EXPECT_EQ(reopened.store->GetInt("written while leaving"), 1);
    // Closes the profile before its directory is deleted.
    reopened.store.reset();
    fs::remove_all(dir);
}

}  // namespace

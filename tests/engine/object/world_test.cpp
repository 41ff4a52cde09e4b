// The object model in one runtime: hook order, Start timing, activation, destroy, weak references, searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::Runtime;

// Records the hooks that behaviours receive and compares the exact sequence with what each test
// expects. Recorder components write through this global pointer into the fixture's entries, tests
// drive the Runtime with Frame, and Take hands over the hooks logged since the last call. The
// pointer is set in SetUp and cleared in TearDown, and Recorder writes nothing while it is null.
// The remaining tests use the same Runtime to check handles, component searches, object lookup and
// reparenting.
std::vector<std::string>* journal = nullptr;

// Writes every hook it receives into the journal, prefixed with its object's name.
class Recorder : public Behaviour {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        // Logged before the callback runs, so hooks that the callback sets off appear after this
        // Update in the journal.
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Lets a test act in the middle of the update loop; it is empty by default, so Update tests it
    // before calling.
    std::function<void(Recorder&)> onUpdate;

  private:
    void Note(const char* hook) {
        if (journal) journal->push_back(gameObject().name() + "." + hook);
    }
};

// A component without hooks, used where a test only needs something to search for.
class Plain : public Behaviour {};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &entries; }
    // TearDown runs before the fixture's members are destroyed, so hooks sent while the runtime is
    // taken down find null and are not logged.
    void TearDown() override { journal = nullptr; }
    // At 0.02 s a frame, the expected lists hold one FixedUpdate per frame for each started,
    // enabled recorder.
    void Frame() { runtime.Frame(0.02f); }
    // Leaves entries empty, so each comparison covers only the hooks since the previous Take.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;
    Runtime runtime;
};

TEST_F(WorldTest, HooksRunInFrameOrderAndStartWaitsForTheNextFrame) {
    runtime.CreateObject("a").AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits and then comes
    // ahead of the first FixedUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(WorldTest, BehavioursAddedDuringAFrameStartOnTheNextOne) {
    auto& spawner = runtime.CreateObject("spawner").AddComponent<Recorder>();
    Frame();
    Take();
    spawner.onUpdate = [&](Recorder& self) {
        runtime.CreateObject("child").AddComponent<Recorder>();
        self.onUpdate = nullptr;
    };
    Frame();
    // The child wakes in the middle of the spawner's Update, yet it gets no LateUpdate in this
    // frame because it has not started.
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawner.FixedUpdate", "spawner.Update", "child.Awake",
                                                "child.OnEnable", "spawner.LateUpdate"}));
    Frame();
    // Start comes before every FixedUpdate of the frame; after that each hook runs for all objects
    // before the next hook begins.
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Start", "spawner.FixedUpdate", "child.FixedUpdate",
                                                "spawner.Update", "child.Update", "spawner.LateUpdate",
                                                "child.LateUpdate"}));
}

TEST_F(WorldTest, ADisableDuringALoopTakesEffectOnTheNextFrame) {
    auto& first = runtime.CreateObject("first").AddComponent<Recorder>();
    auto& second = runtime.CreateObject("second").AddComponent<Recorder>();
    Frame();
    Take();
    first.onUpdate = [&](Recorder&) { second.SetEnabled(false); };
    Frame();
    // OnDisable arrives at once, inside first's Update. The update loop already under way still
    // reaches second, but the LateUpdate loop later in the same frame leaves it out.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.FixedUpdate", "second.FixedUpdate", "first.Update",
                                                "second.OnDisable", "second.Update", "first.LateUpdate"}));
}

TEST_F(WorldTest, ActivationFollowsTheHierarchyAndAwakeWaitsForTheFirstActivation) {
    GameObject& parent = runtime.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = runtime.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>();
    // The child's own flag stays true; only the parent holds it back, so activating the parent is
    // enough to wake it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(Take(), std::vector<std::string>{});
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{});
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake is not repeated on the second activation. Start has not run yet either, since no frame
    // has passed since the first one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
    Frame();
    EXPECT_EQ(Take().front(), "child.Start");
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrameOrAfterItsDelay) {
    auto& doomed = runtime.CreateObject("doomed").AddComponent<Recorder>();
    auto& later = runtime.CreateObject("later").AddComponent<Recorder>();
    GameObject& child = runtime.CreateObject("child", &doomed.transform());
    // The child is never destroyed by name; its handle must go empty because its parent goes.
    Ref<GameObject> doomedRef(&doomed.gameObject());
    Ref<GameObject> childRef(&child);
    Ref<Recorder> laterRef(&later);
    Frame();
    Take();
    doomed.onUpdate = [&](Recorder& self) {
        runtime.Destroy(self.gameObject());
        // Still answers until the end of the frame.
        EXPECT_TRUE(doomedRef);
        self.onUpdate = nullptr;
    };
    // The delay counts from here, after the first frame: the next three frames bring 0.02, 0.04
    // and 0.06 s, so the 0.05 s is passed on the third.
    runtime.Destroy(later.gameObject(), 0.05f);
    Frame();
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(childRef);
    // The destroyed object still gets its LateUpdate, and OnDisable and OnDestroy follow only
    // after the last LateUpdate of the frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"doomed.FixedUpdate", "later.FixedUpdate", "doomed.Update",
                                                "later.Update", "doomed.LateUpdate", "later.LateUpdate",
                                                "doomed.OnDisable", "doomed.OnDestroy"}));
    Frame();  // 0.04 s of game time: not yet
    EXPECT_TRUE(laterRef);
    Frame();
    EXPECT_FALSE(laterRef);
}

TEST_F(WorldTest, AHandleReadsEmptyEvenWhenItsSlotIsReused) {
    Ref<GameObject> old(&runtime.CreateObject("old"));
    runtime.Destroy(*old);
    // Even a destroy requested between frames waits for the end of a frame, so this call is what
    // frees the object.
    Frame();
    GameObject& fresh = runtime.CreateObject("fresh");
    // The new object may take the place of the old one, and the old handle must not start to point
    // at it.
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(&fresh).get(), &fresh);
}

TEST_F(WorldTest, HandlesToObjectsOfADestroyedRuntimeReadEmpty) {
    static Ref<GameObject> instance;  // like a game class's static `instance` field
    {
        Runtime other;
        instance = &other.CreateObject("singleton");
        EXPECT_TRUE(instance);
    }
    // The handle outlives the runtime it points into, so reading it must give empty without
    // reaching into the destroyed runtime.
    EXPECT_FALSE(instance);
}

TEST_F(WorldTest, ComponentLookupSearchesSelfThenChildrenInOrderThenParents) {
    GameObject& root = runtime.CreateObject("root");
    GameObject& first = runtime.CreateObject("first", &root.transform());
    GameObject& inactive = runtime.CreateObject("inactive", &root.transform());
    GameObject& second = runtime.CreateObject("second", &root.transform());
    GameObject& grandchild = runtime.CreateObject("grandchild", &first.transform());
    inactive.SetActive(false);
    auto& inInactive = inactive.AddComponent<Plain>();
    auto& inGrandchild = grandchild.AddComponent<Plain>();
    auto& inSecond = second.AddComponent<Plain>();
    // FindComponent looks at the object itself only, although three descendants carry a Plain.
    EXPECT_EQ(root.FindComponent<Plain>(), nullptr);
    EXPECT_EQ(root.FindComponentInChildren<Plain>(), &inGrandchild);
    // The search goes depth first: the grandchild under first comes before second, which a
    // level-by-level search would find earlier.
    EXPECT_EQ(root.FindComponentsInChildren<Plain>(), (std::vector<Plain*>{&inGrandchild, &inSecond}));
    // With true, inactive objects are included in their place among the siblings, here between
    // first and second.
    EXPECT_EQ(root.FindComponentsInChildren<Plain>(true),
              (std::vector<Plain*>{&inGrandchild, &inInactive, &inSecond}));
    EXPECT_EQ(grandchild.FindComponentInParent<Plain>(), &inGrandchild);
    // Added only now, because a Plain on the root would have been the first result of the searches
    // above.
    auto& onRoot = root.AddComponent<Plain>();
    EXPECT_EQ(first.FindComponentInParent<Plain>(), &onRoot);
}

TEST_F(WorldTest, FindSeesOnlyActiveObjectsWithTheExactNameOrTag) {
    // The hidden object is created first, so a search that ignored activity would return it
    // instead of the shown one.
    GameObject& hidden = runtime.CreateObject("Target");
    hidden.SetTag("Tank");
    hidden.SetActive(false);
    GameObject& shown = runtime.CreateObject("Target");
    shown.SetTag("Tank");
    EXPECT_EQ(runtime.FindObject("Target"), &shown);
    EXPECT_EQ(runtime.FindObject("target"), nullptr);
    EXPECT_EQ(runtime.world().FindWithTag("Tank"), &shown);
    EXPECT_EQ(runtime.world().FindWithTag("tank"), nullptr);
    // Paths in data reach inactive objects too (panels wait inactive until shown).
    EXPECT_EQ(runtime.world().FindByPath("/Target"), &hidden);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPoseAndFollowsTheNewParent) {
    GameObject& parent = runtime.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& child = runtime.CreateObject("child");
    child.transform().SetPosition({10, 0, 5});
    child.transform().SetParent(&parent.transform());
    const glm::vec3 position = child.transform().position();
    EXPECT_NEAR(position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(position.z, 5.0f, 1e-4f);
    // The child lies 5 along world z from the parent. A turn of 90 degrees about y takes the
    // parent's local x to world -z, so that offset becomes -5 on local x.
    EXPECT_NEAR(child.transform().localPosition().x, -5.0f, 1e-4f);
    parent.transform().SetPosition({0, 0, 0});
    // The local pose is kept when the parent moves, so the child shifts by -10 in x along with it.
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-4f);
    EXPECT_EQ(runtime.world().FindByPath("/parent/child"), &child);
    // Reparenting also takes the child off the list of roots, leaving the parent alone there.
    EXPECT_EQ(runtime.world().roots().size(), 1u);
}

}  // namespace

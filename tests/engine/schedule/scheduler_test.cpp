// Calls by name, routines and events, run through real frames of a runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"
#include "engine/schedule/event.h"

namespace {

using engine::Behaviour;
using engine::Routine;
using engine::Runtime;

// Drives delayed calls, repeating calls, coroutines and events through frames of fixed length, so
// each expected result follows from counting frames. The fixture registers the component's methods
// by name and attaches one component; tests schedule work on it, advance the runtime, then read
// the times and log lines it recorded. The event tests need no frames: they raise directly and
// compare the order in which listeners wrote to a shared vector.
class Timed : public Behaviour {
  public:
    void Fire() { fired.push_back(runtime().clock().time()); }
    void FireAndCancel() {
        Fire();
        CancelInvoke("FireAndCancel");
    }
    Routine Typewriter() {
        log.push_back("begin");
        co_await engine::Wait(0.09f);
        log.push_back("after wait");
        co_await engine::NextFrame();
        log.push_back("next frame");
        co_await engine::WaitUnscaled(0.05f);
        log.push_back("after real wait");
    }
    std::vector<float> fired;
    std::vector<std::string> log;
};

class SchedulerTest : public ::testing::Test {
  protected:
    SchedulerTest() {
        // Invoke, InvokeRepeating and StartRoutine are given these strings, so registration comes
        // before any test body runs.
        runtime.registry()
            .Class<Timed>("Timed")
            .Method("Fire", &Timed::Fire)
            .Method("FireAndCancel", &Timed::FireAndCancel)
            .Routine("Typewriter", &Timed::Typewriter);
        timed = &runtime.CreateObject("timed").AddComponent<Timed>();
    }
    void Frames(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(seconds);
    }
    Runtime runtime;
    Timed* timed = nullptr;
};

TEST_F(SchedulerTest, ADelayedCallFiresOnceAtItsDueFrame) {
    // Frames end at 0.02, 0.04 and 0.06 s, so a call due at 0.05 runs in the third and records
    // 0.06, the frame's time rather than its due time.
    timed->Invoke("Fire", 0.05f);
    Frames(2);
    EXPECT_TRUE(timed->fired.empty());
    Frames(1);
    ASSERT_EQ(timed->fired.size(), 1u);
    EXPECT_NEAR(timed->fired[0], 0.06f, 1e-5f);
    Frames(10);
    EXPECT_EQ(timed->fired.size(), 1u);
}

TEST_F(SchedulerTest, ACallScheduledWhilePausedWaitsForTheScaledClock) {
    runtime.clock().SetTimeScale(0.00001f);
    timed->Invoke("Fire", 0.5f);
    Frames(300);  // six seconds of real time, 0.00006 s of game time
    EXPECT_TRUE(timed->fired.empty());
    runtime.clock().SetTimeScale(1.0f);
    // 24 frames add 0.48 s, short of 0.5; two more reach 0.52. The frame landing near 0.50 is left
    // unchecked, since float rounding could decide it.
    Frames(24);
    EXPECT_TRUE(timed->fired.empty());
    Frames(2);
    EXPECT_EQ(timed->fired.size(), 1u);
}

TEST_F(SchedulerTest, RepeatedCallsKeepTheirPeriodUntilCancelled) {
    timed->InvokeRepeating("Fire", 0.0f, 0.1f);
    EXPECT_TRUE(timed->IsInvoking("Fire"));
    // Due times 0, 0.1, 0.2, 0.3, 0.4 and 0.5 have passed by then, which makes six calls.
    Frames(26);  // 0.52 s
    EXPECT_EQ(timed->fired.size(), 6u);
    timed->CancelInvoke("Fire");
    EXPECT_FALSE(timed->IsInvoking("Fire"));
    Frames(20);
    EXPECT_EQ(timed->fired.size(), 6u);
}

TEST_F(SchedulerTest, ACallThatCancelsItselfDoesNotRepeat) {
    timed->InvokeRepeating("FireAndCancel", 0.0f, 0.02f);
    // The cancel arrives while the call itself is running; if it were lost, the later frames would
    // add more entries.
    Frames(10);
    EXPECT_EQ(timed->fired.size(), 1u);
}

TEST_F(SchedulerTest, CallsOfADestroyedBehaviourAreDropped) {
    timed->Invoke("Fire", 0.05f);
    engine::Ref<Timed> ref(timed);
    runtime.Destroy(timed->gameObject());
    // Runs to 0.2 s, well past the due time. The checks go through ref and the scheduler because
    // timed must not be dereferenced after Destroy.
    Frames(10);
    EXPECT_FALSE(ref);
    EXPECT_EQ(runtime.scheduler().pendingCalls(), 0u);
}

TEST_F(SchedulerTest, RoutinesWaitOnGameTimeNextFrameAndRealTime) {
    runtime.Frame(0.02f);
    // The routine runs at once up to its first co_await, so "begin" is logged before another frame
    // passes.
    timed->StartRoutine("Typewriter");
    EXPECT_EQ(timed->log, std::vector<std::string>{"begin"});
    Frames(4);  // 0.08 s
    EXPECT_EQ(timed->log.size(), 1u);
    // The fifth frame brings the wait to 0.10 s, past 0.09.
    Frames(1);
    EXPECT_EQ(timed->log.back(), "after wait");
    Frames(1);
    EXPECT_EQ(timed->log.back(), "next frame");
    runtime.clock().SetTimeScale(0.00001f);
    // The unscaled wait began in the frame that logged "next frame": two frames give 0.04 s of
    // real time, the third 0.06, past 0.05.
    Frames(2);
    EXPECT_EQ(timed->log.back(), "next frame");
    Frames(1);  // real time passes while the game is paused
    EXPECT_EQ(timed->log.back(), "after real wait");
    EXPECT_EQ(runtime.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, DisablingABehaviourStopsItsRoutines) {
    timed->StartRoutine(timed->Typewriter());
    timed->SetEnabled(false);
    timed->SetEnabled(true);
    // 0.4 s would outlast the first wait, so a log still holding only "begin" shows that enabling
    // again does not resume the routine.
    Frames(20);
    EXPECT_EQ(timed->log, std::vector<std::string>{"begin"});
    EXPECT_EQ(runtime.scheduler().runningRoutines(), 0u);
}

class Listener : public Behaviour {
  public:
    // order starts null and is dereferenced unchecked, so it must be set before the event is
    // raised.
    void Heard() { order->push_back(id); }
    std::vector<int>* order = nullptr;
    int id = 0;
};

TEST(Event, ListenersRunInOrderOfAddingOverASnapshot) {
    Runtime runtime;
    engine::Event<> event;
    std::vector<int> order;
    auto add = [&](int id) -> Listener& {
        auto& listener = runtime.CreateObject("l" + std::to_string(id)).AddComponent<Listener>();
        listener.order = &order;
        listener.id = id;
        event.Add(&listener, &Listener::Heard);
        return listener;
    };
    Listener& first = add(1);
    Listener& second = add(2);
    // A listener that, when raised, removes the second and adds a third: both changes apply to the next
    // raise.
    event.Add(&first, [&] {
        event.Remove(&second, &Listener::Heard);
        add(3);
    });
    event.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    // The lambda runs again here and adds another listener with id 3, which this raise does not
    // reach, so 3 appears once.
    event.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Event, AListenerThatNoLongerExistsIsSkipped) {
    engine::Event<> event;
    std::vector<int> order;
    {
        // The inner scope destroys the runtime and its listener while event and order live on, so
        // a stray call would show up in order.
        Runtime runtime;
        auto& listener = runtime.CreateObject("gone").AddComponent<Listener>();
        listener.order = &order;
        event.Add(&listener, &Listener::Heard);
    }
    event.Raise();
    EXPECT_TRUE(order.empty());
}

}  // namespace

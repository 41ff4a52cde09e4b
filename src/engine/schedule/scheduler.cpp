/*
 * Runs delayed and repeating calls and coroutine routines for engine objects, driven by RunDue,
 * which handles calls before routines. Pending calls form a heap ordered by due time, while
 * routines sit in a vector of slots in starting order. Both hold their owner as a handle that is
 * looked up before each run, so work for a vanished owner is dropped. Cancelling or stopping only
 * marks an entry; it is removed later, when no running code depends on it.
 */
#include "engine/schedule/scheduler.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/reflect/registry.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// The standard heap keeps its largest element in front, so ordering by "later" brings the earliest
// call there. At equal due times the lower sequence, the one queued first, wins.
struct LaterFirst {
    template <class C>
    bool operator()(const C& a, const C& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};

}  // namespace

// Slots hold bare coroutine handles taken with Release, so nothing else frees these frames.
Scheduler::~Scheduler() {
    for (RoutineSlot& slot : routines_)
        slot.coroutine.destroy();
}

void Scheduler::Push(Call call) {
    calls_.push_back(std::move(call));
    std::push_heap(calls_.begin(), calls_.end(), LaterFirst{});
}

// A negative delay counts as zero, and a negative period means the call runs once.
void Scheduler::Invoke(Behaviour& behaviour, std::string_view method, float delaySeconds,
                       float periodSeconds) {
    const MethodInfo* info = registry_.FindMethod(behaviour, method);
    if (!info) {
        spdlog::error("Invoke: {} has no method '{}' registered", behaviour.gameObject().path(), method);
        return;
    }
    Push(Call{clock_.preciseTime() + std::max(0.0f, delaySeconds),
              nextSequence_++,
              behaviour.handle(),
              info,
              periodSeconds,
              {}});
}

// The null method marks a plain callback. CancelInvoke and IsInvoking pass over such calls; only
// Forget drops them early.
void Scheduler::After(const Object& owner, float delaySeconds, std::function<void()> call) {
    Push(Call{clock_.preciseTime() + std::max(0.0f, delaySeconds), nextSequence_++, owner.handle(), nullptr,
              -1.0f, std::move(call)});
}

void Scheduler::CancelInvoke(const Behaviour& behaviour, std::string_view method) {
    for (Call& call : calls_) {
        if (call.owner == behaviour.handle() && call.method &&
            (method.empty() || call.method->name == method)) {
            // Clearing the owner leaves due and sequence alone, so the heap stays valid. RunCalls
            // discards the entry when its time comes.
            call.owner = {};
        }
    }
}

bool Scheduler::IsInvoking(const Behaviour& behaviour, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.owner == behaviour.handle() && call.method &&
               (method.empty() || call.method->name == method);
    });
}

// Goes further than CancelInvoke with an empty name: callbacks from After are dropped and routines
// are stopped too.
void Scheduler::Forget(const Behaviour& behaviour) {
    for (Call& call : calls_) {
        if (call.owner == behaviour.handle()) call.owner = {};
    }
    StopRoutines(behaviour);
}

void Scheduler::RunDue() {
    RunCalls();
    RunRoutines();
}

void Scheduler::RunCalls() {
    const double now = clock_.preciseTime();
    // Calls pushed while running (a repeat, or a new Invoke with no delay) wait for the next frame.
    const uint64_t firstNew = nextSequence_;
    // New calls are due now or later and lose ties by sequence, so once one reaches the front, no
    // older due call is left behind it.
    while (!calls_.empty() && calls_.front().due <= now && calls_.front().sequence < firstNew) {
        // Taken off the heap before it runs, because the call may push others and move the
        // vector's storage.
        std::pop_heap(calls_.begin(), calls_.end(), LaterFirst{});
        Call call = std::move(calls_.back());
        calls_.pop_back();
        Object* owner = ObjectTable::Find(call.owner);
        if (!owner) continue;
        if (!call.method) {
            call.callback();
            continue;
        }
        if (call.period >= 0.0f) {
            // Queued before the call runs, so that a CancelInvoke inside the call also stops the repeat.
            Call next = call;
            // Missed repeats are not made up. With due 10.0 and period 0.5, the next is 10.5 at
            // now 10.2, but 12.0 at now 12.0. A zero period lands just after now.
            next.due = std::max(call.due + call.period, now + (call.period > 0.0f ? 0.0 : 1e-9));
            next.sequence = nextSequence_++;
            Push(std::move(next));
        }
        // The cast holds because only Invoke queues calls with a method, and it accepts nothing
        // but a Behaviour.
        call.method->Invoke(static_cast<Behaviour&>(*owner), MethodArgument{});
    }
}

void Scheduler::StartRoutine(Behaviour& behaviour, std::string_view routine) {
    const RoutineInfo* info = registry_.FindRoutine(behaviour, routine);
    if (!info) {
        spdlog::error("StartRoutine: {} has no routine '{}' registered", behaviour.gameObject().path(),
                      routine);
        return;
    }
    StartRoutine(behaviour, info->start(behaviour));
}

// Takes over the coroutine. On the early returns it is still owned by the parameter, whose
// destructor frees it unrun.
void Scheduler::StartRoutine(Behaviour& behaviour, Routine routine) {
    if (!routine) return;
    if (!behaviour.isActiveAndEnabled()) {
        spdlog::warn("StartRoutine: {} is inactive or disabled; the routine does not start",
                     behaviour.gameObject().path());
        return;
    }
    // The slot stays local through the first step, so StopRoutines cannot mark it; the check after
    // Step covers that case.
    RoutineSlot slot{routine.Release(), behaviour.handle(), WaitKind::None, 0.0, clock_.frameCount(), false};
    // A routine that disables its own behaviour before its first wait ends there.
    if (Step(slot) && behaviour.isActiveAndEnabled()) {
        Arm(slot);
        routines_.push_back(slot);
    } else {
        slot.coroutine.destroy();
    }
    CollectStopped();
}

// Resumes the routine up to its next wait. Returns false if it finished, threw or was marked
// stopped. The promise stores an exception, which is logged here and does not reach the caller.
bool Scheduler::Step(RoutineSlot& slot) {
    // A counter, not a flag, since a running routine may start another and nest a second Step.
    ++resumeDepth_;
    slot.coroutine.promise().wait = WaitKind::None;
    slot.coroutine.resume();
    --resumeDepth_;
    if (auto failure = slot.coroutine.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            spdlog::error("a routine stopped with an error: {}", error.what());
        } catch (...) {
            spdlog::error("a routine stopped with an unknown error");
        }
        return false;
    }
    return !slot.coroutine.done() && !slot.stopped;
}

void Scheduler::Arm(RoutineSlot& slot) {
    const auto& promise = slot.coroutine.promise();
    // A suspension that set no wait kind resumes on the next frame.
    slot.wait = promise.wait == WaitKind::None ? WaitKind::NextFrame : promise.wait;
    slot.startFrame = clock_.frameCount();
    switch (slot.wait) {
        case WaitKind::GameTime:
            // Counted from the moment of waiting: Wait(1) at 5.0 wakes at 6.0, and if it resumes
            // at 6.02 and waits again, at 7.02.
            slot.wakeAt = clock_.preciseTime() + promise.seconds;
            break;
        case WaitKind::UnscaledTime:
            slot.wakeAt = clock_.preciseUnscaledTime() + promise.seconds;
            break;
        default:
            slot.wakeAt = 0.0;
            break;
    }
}

void Scheduler::RunRoutines() {
    const long long frame = clock_.frameCount();
    const double now = clock_.preciseTime();
    const double unscaledNow = clock_.preciseUnscaledTime();
    // Routines started during this loop have already run to their first wait; they are not looked at here.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = routines_[i];
        // Even a wait of zero seconds lasts until a later frame.
        if (slot.stopped || slot.startFrame >= frame) continue;
        const bool due = slot.wait == WaitKind::NextFrame ||
                         (slot.wait == WaitKind::GameTime && now >= slot.wakeAt) ||
                         (slot.wait == WaitKind::UnscaledTime && unscaledNow >= slot.wakeAt);
        if (!due) continue;
        if (!ObjectTable::Find(slot.owner)) {
            slot.stopped = true;
            continue;
        }
        // The step works on a copy, since a routine started inside it may reallocate routines_. A
        // stop made meanwhile marks the stored slot, not the copy, so both are checked afterwards.
        RoutineSlot copy = slot;
        const bool running = Step(copy);
        // Step may have grown the vector; index again.
        RoutineSlot& current = routines_[i];
        if (!running || current.stopped) {
            current.stopped = true;
        } else {
            Arm(current);
        }
    }
    CollectStopped();
}

void Scheduler::StopRoutines(const Behaviour& behaviour) {
    for (RoutineSlot& slot : routines_) {
        if (slot.owner == behaviour.handle()) slot.stopped = true;
    }
    CollectStopped();
}

void Scheduler::CollectStopped() {
    // A routine may stop itself (by disabling its behaviour); its frame is still on the stack until it
    // yields.
    if (resumeDepth_ > 0) return;
    // The stable partition keeps the remaining routines in the order they were started.
    auto keep = std::stable_partition(routines_.begin(), routines_.end(),
                                      [](const RoutineSlot& s) { return !s.stopped; });
    for (auto it = keep; it != routines_.end(); ++it)
        it->coroutine.destroy();
    routines_.erase(keep, routines_.end());
}

// Cancelled calls remain queued until due, so those with a cleared owner are left out of the
// count.
size_t Scheduler::pendingCalls() const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.owner.index != 0; }));
}

size_t Scheduler::runningRoutines() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return !s.stopped; }));
}

}  // namespace engine

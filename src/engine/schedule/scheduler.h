#pragma once
// Delayed and repeated calls by name and resumable routines, all on the one game thread. Calls are due on the
// scaled game clock; routines wait on game time, real time or the next frame.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/schedule/routine.h"

namespace engine {

class Behaviour;
class Clock;
class Registry;
struct MethodInfo;

class Scheduler {
  public:
    Scheduler(const Clock& clock, const Registry& registry) : clock_(clock), registry_(registry) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `method` of `behaviour` after `delaySeconds`, then every `periodSeconds` when that is >= 0.
    void Invoke(Behaviour& behaviour, std::string_view method, float delaySeconds, float periodSeconds);
    /// Runs `call` after `delaySeconds` of game time unless `owner` is gone by then.
    void After(const Object& owner, float delaySeconds, std::function<void()> call);
    /// Cancels the behaviour's pending calls of `method`, or all of them when `method` is empty.
    void CancelInvoke(const Behaviour& behaviour, std::string_view method);
    bool IsInvoking(const Behaviour& behaviour, std::string_view method) const;

    /// Starts a registered routine by name; runs it at once to its first wait.
    void StartRoutine(Behaviour& behaviour, std::string_view routine);
    void StartRoutine(Behaviour& behaviour, Routine routine);
    void StopRoutines(const Behaviour& behaviour);
    /// Drops everything the behaviour has scheduled (it is being destroyed).
    void Forget(const Behaviour& behaviour);

    /// Frame phase: the calls that are due, then the routines that are due.
    void RunDue();
    size_t pendingCalls() const;
    size_t runningRoutines() const;

  private:
    struct Call {
        double due;
        uint64_t sequence;
        Handle owner;
        const MethodInfo* method;  // null for an engine callback
        float period;              // < 0: once
        std::function<void()> callback;
    };
    struct RoutineSlot {
        Routine::Handle coroutine;
        Handle owner;
        WaitKind wait;
        double wakeAt;
        long long startFrame;
        bool stopped;
    };
    void Push(Call call);
    void RunCalls();
    void RunRoutines();
    // Runs a routine up to its next wait; returns false once it has finished.
    bool Step(RoutineSlot& slot);
    void Arm(RoutineSlot& slot);
    void CollectStopped();

    const Clock& clock_;
    const Registry& registry_;
    std::vector<Call> calls_;  // a min-heap on (due, sequence)
    uint64_t nextSequence_ = 0;
    std::vector<RoutineSlot> routines_;
    int resumeDepth_ = 0;
};

}  // namespace engine

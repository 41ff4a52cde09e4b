/*
 * Passes a behaviour's enabled changes to the World and its timed calls and routines to the
 * scheduler. Both are reached through the owning object's runtime, so the behaviour must be
 * attached before any of these methods is called.
 */
#include "engine/object/behaviour.h"

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/schedule/routine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the World is told, so hooks that run from there read the new value. Setting
    // the same value again has already returned and runs none.
    enabled_ = enabled;
    runtime().world().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    // The -1 stands where InvokeRepeating passes its period.
    runtime().scheduler().Invoke(*this, method, delaySeconds, -1.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds) {
    runtime().scheduler().Invoke(*this, method, firstDelaySeconds, periodSeconds);
}

void Behaviour::CancelInvoke() {
    runtime().scheduler().CancelInvoke(*this, {});
}
void Behaviour::CancelInvoke(std::string_view method) {
    runtime().scheduler().CancelInvoke(*this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return runtime().scheduler().IsInvoking(*this, method);
}

void Behaviour::StartRoutine(std::string_view routine) {
    runtime().scheduler().StartRoutine(*this, routine);
}
void Behaviour::StartRoutine(Routine routine) {
    runtime().scheduler().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopAllRoutines() {
    runtime().scheduler().StopRoutines(*this);
}

}  // namespace engine

#pragma once
// Behaviours carry the game's logic. The hooks are virtual; a class pays per frame only for the hooks it
// overrides, because the world keeps a list per hook of the behaviours whose class overrides it.
#include <cstdint>
#include <string_view>

#include "engine/object/component.h"

namespace engine {

struct Collision;
class Collider;
class Routine;

enum HookFlags : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs OnEnable / OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Hooks. The world calls them in the order Runtime::Frame gives.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Calls by name on this behaviour, on the scaled game clock. A call is dropped when the behaviour is
    // destroyed; a name the class did not register is a programmer error and is logged.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    /// Starts a registered routine by name. Routines stop when the behaviour is disabled or destroyed.
    void StartRoutine(std::string_view routine);
    /// Starts a routine made by calling a member coroutine directly.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    uint32_t hooks() const { return hooks_; }
    bool started() const { return started_; }

  private:
    friend class World;
    friend class GameObject;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable ran without a matching OnDisable yet.
    bool live_ = false;
};

}  // namespace engine

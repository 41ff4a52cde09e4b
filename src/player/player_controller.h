#pragma once
// The drone's fire control. The machine gun fires every frame while the button is held (its own gate sets the
// pace); a missile or a rocket leaves one second after a press; the lock-on missile is used in two phases:
// tapping enemies locks them, then a press sends one missile per lock, one a second, in lock order. It also
// keeps the aim marker that seeking missiles steer toward, and stops firing at every reload step.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/scenes.h"
#include "engine/schedule/event.h"
#include "engine/schedule/routine.h"

class WeaponController;

class PlayerController : public engine::Behaviour {
  public:
    /// The drone; set before the first frame.
    static inline engine::Ref<PlayerController> instance;
    /// The lock-on missile; it carries a MoverMissile.
    const engine::Template* TargetMessile_Prefab = nullptr;
    /// Where lock-on missiles are spawned.
    engine::Ref<engine::Transform> TargetMissileInsPos;
    int LockTarget_count = 0;
    /// The locked units in lock order.
    std::vector<engine::Ref<engine::GameObject>> Target;
    /// The aim marker (an empty object made before the first frame) that seeking missiles steer toward.
    engine::Ref<engine::GameObject> TargetMessile;
    /// The current weapon fires this frame.
    bool shoot = false;
    /// Layers the aim marker's ray can hit.
    engine::LayerMask Mask = engine::kDefaultRaycastLayers;
    /// Shown only for the machine gun and the lock-on missile.
    engine::Ref<engine::GameObject> FocusBtn;
    /// Fire pressed and released.
    static inline engine::Event<> OnshootStart;
    static inline engine::Event<> OnshootEnd;

    void Start() override;
    void OnDisable() override;
    void Update() override;

    /// The fire button went down.
    void ShootDown();
    /// The fire button went up; also the answer to every reload step, to a pause and to the end of a mission.
    void ShootUp();
    /// Fires the delayed missile or rocket shot ("TurnShoot", called by name).
    void TurnShoot();
    /// A lock-on missile hit a unit: locking may start again.
    void TurnON_ShootTarget_Once();
    /// Sends one lock-on missile per locked unit, `intervalSeconds` apart, the first at once; when the last
    /// has left and its interval passed, locking is armed again.
    engine::Routine ShootTarget(float intervalSeconds);

    /// Whether the lock-on can take a unit of this tag (structures it cannot).
    static bool IsLockableTag(const engine::GameObject& unit);
    /// The aim marker sits under this point of the view: the centre, 40% of the height up from the bottom.
    static constexpr glm::vec2 kAimViewportPoint{0.5f, 0.4f};

  private:
    int CurrentWeapon() const;
    void LockUnder(const glm::vec2& screenPoint);
    void TryLock(engine::GameObject& unit);
    void PlaceAimMarker();
    void RearmAfterSalvo(const std::vector<engine::Ref<engine::GameObject>>& salvo);

    bool ShootTarget_Once = true;
    engine::Ref<WeaponController> flight;
    bool DrawRay = true;
};

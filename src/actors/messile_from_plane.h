#pragma once
// An enemy aircraft's missile: it flies to a scattered aim point near its launcher's target, corrects its
// height while it flies, and explodes on its first contact with anything but another missile or an
// aircraft. Striking a "mydrone" object hurts the friendly unit it was aimed at.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

class messile_from_plane : public engine::Behaviour {
  public:
    /// Scatter: the horizontal offsets of the aim point are multiples of 10 drawn below this value.
    int TargetRadius = 0;
    /// Units/s.
    float speed = 0.0f;
    /// The launcher's target.
    engine::Ref<engine::GameObject> target_of_M_plane;
    /// Spawned on impact.
    const engine::Template* Explosion = nullptr;
    /// The launcher; the missile never collides with it.
    engine::Ref<engine::GameObject> parent_obj;
    /// Handed over by the launcher; not read.
    int Damage = 0;

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// A missile moved by script meets things through a trigger collider; the rule is the same.
    void OnTriggerEnter(engine::Collider& other) override;

    /// Height correction: -5 when an obstacle other than the drone lies ahead, else 0.
    int Get_Y_offSet();
    /// One scatter offset along x or z.
    int Get_X_offSet();
    int Get_Z_offSet();
    /// Adds the current height correction to the aim ("get_y_pos", every 0.5 s).
    void get_y_pos();

    glm::vec3 aimPoint() const { return temp_transform; }

  private:
    int ScatterOffset();
    void Touched(const engine::GameObject& other);

    bool once_destroyed = false;
    glm::vec3 temp_transform{0.0f};
    int y_value = 0;
};

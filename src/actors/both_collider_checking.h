#pragma once
// An area that fails the mission the first time a "Tank" and a "Friend" are inside it together.
#include "engine/object/behaviour.h"

class bothColliderChecking : public engine::Behaviour {
  public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void LateUpdate() override;

    bool signalled() const { return once; }

  private:
    void Mark(engine::Collider& other, bool inside);

    bool JeepBool = false;
    bool HumanBool = false;
    bool once = false;
};

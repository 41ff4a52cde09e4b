#pragma once
// A land mine: the drone's machine gun or a friendly "Ally" sets it off. Only a night-only mine is ever
// drawn, and only while the night-vision view is on.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

namespace engine {
class MeshRenderer;
}

class MinesAI : public engine::Behaviour {
  public:
    const engine::Template* MyDestroyEffect = nullptr;
    bool isNighModeOnly = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// A mine buried as a trigger volume meets bullets and allies the same way.
    void OnTriggerEnter(engine::Collider& other) override;

    /// The mine's mesh is drawn this frame.
    bool shown() const;

  private:
    void Touched(const engine::GameObject& other);

    engine::Ref<engine::MeshRenderer> Mesh;
    bool goneOff = false;
};

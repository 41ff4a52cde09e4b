#pragma once
// An enemy RPG rocket: it homes on the scene's "Target1" and then on "Target2". A tap on any rocket in
// flight launches two interceptors at each rocket that has not been intercepted yet.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

class RPG : public engine::Behaviour {
  public:
    /// The interceptor; it carries MoveTowardsTarget.
    const engine::Template* Messile = nullptr;
    /// Launch points of the two interceptors.
    engine::Ref<engine::GameObject> point1;
    engine::Ref<engine::GameObject> point2;
    /// The scene's "Main_Menu", looked up at start; not used further.
    engine::Ref<engine::GameObject> MainMenu;
    /// A marker inside the rocket that the interceptors fly at; its parent goes when they arrive.
    engine::Ref<engine::GameObject> Target;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// The tap test: a touch (or the secondary mouse button) this frame on any rocket intercepts this one.
    void Casting();

    bool headingForFirst() const { return once; }
    bool intercepted() const { return !once1; }
    /// How near "Target1" the rocket turns toward "Target2", units.
    static constexpr float kTurnDistance = 1.0f;
    static constexpr float kTapRayLength = 1000.0f;

  private:
    bool TappedARocket() const;
    void Intercept();
    void RemoveMarkers();

    engine::Ref<engine::GameObject> Target1;
    engine::Ref<engine::GameObject> Target2;
    float dist = 0.0f;
    bool once = true;
    bool once1 = true;
};

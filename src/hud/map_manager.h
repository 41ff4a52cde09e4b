#pragma once
// The mission's marker registry: the marker canvas and the marker templates of enemies, friendly units and
// missiles in flight.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

class MapManager : public engine::Behaviour {
  public:
    /// The mission's map manager; set when the object is created.
    static inline engine::Ref<MapManager> instance;
    /// The marker canvas; its canvas group hides every marker at once.
    engine::Ref<engine::GameObject> MapCanvas;
    const engine::Template* TargetIconHuman = nullptr;
    const engine::Template* TargetArrowHuman = nullptr;
    const engine::Template* TargetIconFriend = nullptr;
    const engine::Template* TargetArrowFriend = nullptr;
    const engine::Template* TargetIconMissile = nullptr;
    const engine::Template* TargetArrowMissile = nullptr;

    void Awake() override;

    /// Shows (1) or hides (0) every marker at once; the menus hide them on pause and at the outcome.
    static void SetMarkersAlpha(float alpha);
};

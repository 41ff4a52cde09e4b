#pragma once
// Gives its actor a marker and an edge arrow on the mission's marker canvas when the actor starts, and hands
// the marker's health bar and lock sign to the actor's behaviours and both images to its off-screen
// indicator.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

class CreateMyIconsOnMap : public engine::Behaviour {
  public:
    /// The marker canvas the marker and arrow are placed on; taken from the map manager at start.
    engine::Ref<engine::GameObject> parent;
    /// Marker templates used when the actor is none of the known kinds (scene data "targetIcon",
    /// "targetArrow").
    const engine::Template* ownIcon = nullptr;
    const engine::Template* ownArrow = nullptr;
    /// The marker and arrow made for this actor; the actor's kill routine destroys them.
    engine::Ref<engine::GameObject> targetIcon;
    engine::Ref<engine::GameObject> targetArrow;

    void Start() override;

    /// The pair of templates this actor gets, first match: enemy, friend, missile, aircraft, its own.
    struct Pair {
        const engine::Template* icon = nullptr;
        const engine::Template* arrow = nullptr;
    };
    Pair ChooseTemplates() const;
};

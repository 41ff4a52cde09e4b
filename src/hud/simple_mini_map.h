#pragma once
// A top-down map: the player's icon and each target's icon sit where they stand in the world, scaled so the
// map's rectangle covers `terrainScale` world units, and turn with their heading. With a unit icon template
// it marks every unit that carries a marker by itself, as units start and die; around the player it is a
// radar.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/scene/scenes.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class SimpleMiniMap : public engine::Behaviour {
  public:
    /// One target on the map.
    struct targetObjects {
        /// The target; an empty handle once its object is gone.
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::Image> icon;
    };

    engine::Ref<engine::Image> playerIcon;
    /// The player's drone (or its camera rig).
    engine::Ref<engine::Transform> player;
    std::vector<targetObjects> targets;
    /// World extent in x and z that the map's width and height show, world units.
    glm::vec2 terrainScale{1000.0f, 1000.0f};
    /// The icon given to each marked unit (an enemy, a friend, a missile in flight); none: only `targets`.
    const engine::Template* UnitIcon = nullptr;
    /// Tints of the unit icons: hostiles (units with the enemy marker), and every other marked unit.
    glm::vec4 HostileColor{1.0f, 0.3f, 0.22f, 1.0f};
    glm::vec4 FriendColor{0.35f, 0.7f, 1.0f, 1.0f};
    /// Positions are taken from the player, who sits at the anchor, instead of from the world origin.
    bool AroundPlayer = false;

    /// Anchored position of an icon for a world point (x, z) on a map of `mapSize` canvas units; the world
    /// origin lies at the icon's anchor.
    glm::vec2 MapPosition(glm::vec2 worldXZ, glm::vec2 mapSize) const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void AddNewUnits();
    void DropGoneUnits();

    engine::Ref<engine::RectTransform> miniMapRect;
    // Taken before the first frame and kept for scene tooling; the map does not read them.
    glm::vec2 mmScale{0.0f};
    glm::vec2 mmInitialPosition{0.0f};
};

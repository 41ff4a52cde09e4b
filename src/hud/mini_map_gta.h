#pragma once
// A screen-space target display: each chosen target gets an icon inside a view rectangle while the camera
// sees it there, and an edge icon pinned to the rectangle's border, turned to the target's heading, when it
// projects outside.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

class MiniMapGTA : public engine::Behaviour {
  public:
    /// One tracked target and its two icons.
    struct targetObjects {
        /// The target; an empty handle once its object is gone.
        engine::Ref<engine::Transform> transform;
        /// Shown while the target projects inside the view area.
        engine::Ref<engine::Image> icon;
        /// Shown on the view area's border otherwise.
        engine::Ref<engine::Image> outScreenIcon;
    };

    /// Where a target's icon goes for a point of the view area's own space (relative to its pivot).
    struct AreaPlacement {
        /// The point lies beyond half the area's width or height; exactly half is still inside.
        bool outside = false;
        /// Anchored position of the icon, clamped to the area's border.
        glm::vec2 anchored{0.0f};
    };
    /// `size` must be positive in both axes.
    static AreaPlacement PlaceInArea(glm::vec2 local, glm::vec2 size);

    /// The camera whose view is mapped.
    engine::Ref<engine::Camera> mainCamera;
    /// Carries the target's heading from world yaw to a screen turn; not meant to be seen.
    engine::Ref<engine::Image> dummyIcon;
    /// The rectangle icons are placed in.
    engine::Ref<engine::RectTransform> viewArea;
    std::vector<targetObjects> targets;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::RectTransform> miniMapRect;
    // Taken before the first frame and kept for scene tooling; the display does not read them.
    glm::vec2 mmScale{0.0f};
    glm::vec2 mmInitialPosition{0.0f};
};

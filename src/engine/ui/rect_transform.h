#pragma once
// The rectangle of a UI element inside its parent's rectangle. Units are canvas units (the 1280×720 reference
// scaled to the window), y up. The anchored position is the object's Transform local position (x, y), so
// moving, animating or scripting the Transform moves the element; rotation (about z) and scale (x, y) of the
// Transform turn and scale it about its pivot. An object under a canvas without a RectTransform fills its
// parent's rect.
#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace engine {

class RectTransform final : public Component {
  public:
    /// Lower-left and upper-right anchors as fractions of the parent's rect, (0, 0) its lower left.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The point the element is placed, turned and scaled by, as a fraction of its own rect.
    glm::vec2 pivot{0.5f};
    /// Size beyond the span of the anchors, canvas units (the whole size when both anchors meet).
    glm::vec2 sizeDelta{100.0f};

    /// Pivot position relative to the anchors' reference point, canvas units (the Transform's local x, y).
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    /// The element's rectangle in its own space, relative to its pivot: (min.x, min.y, max.x, max.y).
    glm::vec4 rect() const;
    /// Width and height, canvas units.
    glm::vec2 size() const;
    /// Sets sizeDelta so the rectangle has this size in its parent.
    void SetSize(glm::vec2 size);

    /// A window pixel (origin top left, y down) in this element's own space (relative to its pivot).
    glm::vec2 ScreenToLocal(glm::vec2 pixel) const;
    /// A point of this element's own space in window pixels.
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    /// Moves the element so its pivot lands on a window pixel.
    void SetScreenPosition(glm::vec2 pixel);
    /// True when the window pixel lies inside the rectangle (turned and scaled as drawn).
    bool ContainsScreenPoint(glm::vec2 pixel) const;
    /// Axis-aligned window-pixel bounds of the rectangle: (min.x, min.y, max.x, max.y), y down.
    glm::vec4 ScreenBounds() const;
};

}  // namespace engine

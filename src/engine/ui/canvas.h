#pragma once
// A screen-space layer of UI drawn over the 3D view. A root canvas covers the window and scales its
// 1280×720 reference to any window size and aspect, blending the width and height ratios (match 0.5) so a
// wider or taller screen neither crops nor shrinks the layout much. Canvases draw in sort order; a canvas
// below another one joins its parent's layer unless its sorting override is on.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"

namespace engine {

class Canvas final : public Behaviour {
  public:
    /// Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    /// For a canvas below another: draw as a layer of its own at sortingOrder (a highlighted control).
    bool overrideSorting = false;
    /// The layout's design size in canvas units.
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 scales with the width only, 1 with the height only; between blends them logarithmically.
    float matchWidthOrHeight = 0.5f;
    /// False for a display-only layer (markers, labels): nothing on it takes pointer input.
    bool receivesInput = true;

    /// Window pixels per canvas unit for a window of this size.
    float ScaleFactor(glm::ivec2 screen) const;
    /// No canvas above this one.
    bool isRootCanvas() const;
    /// Draws as a layer of its own: a root canvas, or one with the sorting override.
    bool isLayerRoot() const { return isRootCanvas() || overrideSorting; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

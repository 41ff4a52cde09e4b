#pragma once
// Follows one finger inside a touch area and reports how it moves. Fingers outside the area or over an
// interface control are not followed; the followed finger is let go when it lifts or strays onto either.
#include <glm/glm.hpp>

namespace engine {
class Runtime;
}

class TouchScreenVal {
  public:
    /// Follows nothing yet; the area is laid out for a 1280 × 720 screen until Initial is called.
    TouchScreenVal();

    /// The area in screen pixels, origin at the top left: (x, y, width, height).
    glm::vec4 AreaTouch{0.0f};

    /// Lays the area out for the runtime's screen (everything right of the left fifth) and lets go of any
    /// finger.
    void Initial(glm::vec2 screenSize);
    /// The followed finger's motion in pixels, y down. With `fixdrag` it is the recent motion (halving each
    /// frame the finger rests), otherwise the whole offset since the finger was taken.
    glm::vec2 OnDragDirection(bool fixdrag, engine::Runtime& runtime);
    /// The finger followed, or -1.
    int trackedFinger() const { return fingerID; }

  private:
    bool Contains(glm::vec2 point) const;

    glm::vec2 controllerPositionTemp{0.0f};
    glm::vec2 controllerPositionNext{0.0f};
    int fingerID = -1;
};

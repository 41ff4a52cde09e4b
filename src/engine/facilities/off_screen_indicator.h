#pragma once
// Keeps an actor's marker over it while it is on screen, and an arrow at the border of the view (or on a
// circle around the centre) turned toward it while it is off screen or behind the camera. It runs after the
// other updates so that it sees where the actor and the camera ended the frame.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/schedule/event.h"

namespace engine {

class Image;
class Camera;

class OffScreenIndicator : public Behaviour {
  public:
    /// Shown over the actor while it is on screen.
    Ref<Image> targetImage;
    /// Shown at the border, turned toward the actor, while it is off screen.
    Ref<Image> pointerImage;
    /// Place the pointer on a circle of `radius` around the screen centre instead of at the screen edge.
    bool useCircle = false;
    /// Circle radius as a fraction of the smaller screen side.
    float radius = 0.4f;
    /// Distance of the pointer from the screen edge, pixels.
    float margin = 40.0f;
    /// Added to the pointer's turn, degrees; 0 for art that points up (+y).
    float rotationOffset = 0.0f;
    /// Raised when the actor comes into view and when it leaves it.
    Event<> OnEnterView;
    Event<> OnLeaveView;

    void LateUpdate() override;
    void OnDisable() override;

    /// The actor was inside the view at the last update.
    bool isOnScreen() const { return onScreen_; }

    struct Placement {
        bool onScreen = false;
        /// Window pixel of the marker or pointer, origin top left, y down.
        glm::vec2 pixel{0.0f};
        /// Pointer turn about the view axis, degrees counter-clockwise from up.
        float angleDegrees = 0.0f;
    };
    /// Where the marker or the pointer goes for a projected point (x, y pixels from the top left; z the
    /// distance in front of the camera, negative behind) on a screen of `screen` pixels.
    Placement Place(const glm::vec3& projected, const glm::vec2& screen) const;

  private:
    bool onScreen_ = false;
    bool known_ = false;
};

}  // namespace engine

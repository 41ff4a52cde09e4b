#pragma once
// A plain mouse look: turns its object about the vertical axis by the mouse's sideways motion and pitches it,
// within limits, by its vertical motion.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"

class MouseLookCustom : public engine::Behaviour {
  public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    /// Degrees per unit of mouse motion (a tenth of a pixel).
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    /// Kept for data that sets them; yaw is not limited.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    /// Pitch limits in degrees.
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// Turn only while the primary button is held.
    bool clickToRotate = false;

    void Start() override;
    void Update() override;

  private:
    float rotationY = 0.0f;
    bool click = false;
    glm::vec2 lastMouse{0.0f};
    bool hasLastMouse = false;
};

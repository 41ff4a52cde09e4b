#pragma once
// The drone's targeting camera. It never turns: a drag (or the arrow keys) slides the rig over the ground
// inside a square of ±300 units, and it glides at the height FOV (the zoom and focus buttons change it; the
// name is the game's, the value is a height). Input is taken only from 2 seconds after the scene load. It
// also switches the night-vision effect.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "player/touch_screen_val.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class SmoothMouseLook : public engine::Behaviour {
  public:
    /// The finger tracker.
    TouchScreenVal aim;
    /// The slider's value when the camera was last repositioned; 1 keeps the ground under the finger.
    float sensitivity = 1.0f;
    /// The object that carries the night-vision effect.
    engine::Ref<engine::GameObject> NightVisionCam;
    /// The night-vision button's label; it says whether the effect is on.
    engine::Ref<engine::Text> NightVisionState;
    /// The sensitivity slider, taken from the in-mission menus at repositioning.
    engine::Ref<engine::Slider> MySlider;
    /// Sensitivity in use; read from the slider every frame.
    float sensitivityAmt = 1.0f;
    /// Target world Z.
    float positionY = 0.0f;
    /// Target world height of the rig.
    float FOV = 20.0f;
    /// The state the next night-vision toggle gives the effect; after a toggle, the opposite of its state.
    static inline bool NightVision = false;
    /// Seconds after the scene load before input is taken.
    float timeSinceLoad = 0.0f;
    /// The camera starts disabled; whoever needs it enables it later.
    bool IsTutorialLevel = false;
    /// The camera takes input (lock-on tapping waits for it).
    static inline bool start = false;

    void Start() override;
    void Update() override;

    /// Re-reads the starting state: height, slider, position, and the 2-second wait.
    void RePosition();
    /// The focus button: a close look at the ground, then back to the height before it, alternately.
    void Focus();
    void ChangFOV(float value);
    /// The night-vision button: the effect takes the state NightVision holds, which then flips.
    void NightVIsionEnable();

    /// World units (x across, y up the screen) the view travels per pixel of finger travel once the drag's
    /// smoothing has settled: the ground under the finger's pixel at sensitivity 1.
    glm::vec2 ViewUnitsPerDragPixel() const { return GroundPerPixel() * sensitivityAmt; }

    /// Limits of the rig's world X and Z.
    static constexpr float kMinimum = -300.0f;
    static constexpr float kMaximum = 300.0f;

  private:
    float minimumX = kMinimum;
    float maximumX = kMaximum;
    float minimumY = kMinimum;
    float maximumY = kMaximum;
    float positionX = 0.0f;
    engine::Ref<engine::Transform> myTransform;
    glm::vec2 GroundPerPixel() const;

    bool FocusBool = true;
    float heightBeforeFocus = 0.0f;
    bool once = true;
    glm::vec3 velocity{1.0f, 1.0f, 1.0f};
    float DampMove = 0.1f;
};

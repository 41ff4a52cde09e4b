#pragma once
// The built-in pilot of --autoplay, for demos, tests and benchmarks. It plays only as a player's fingers
// would: it queues touches at screen pixels (drags in the play area, taps and held presses on the buttons it
// can see) and reads the scene to decide, but never calls the game or writes its state. Without a drone in
// the scene it keeps its fingers off the screen.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/ref.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Runtime;
}  // namespace engine
class PlayerController;
class SmoothMouseLook;

class Autopilot {
  public:
    explicit Autopilot(engine::Runtime& runtime);

    /// Looks at the state the last frame left and queues this frame's input. Call once per frame, before
    /// Runtime::Frame applies the input.
    void Step();

    /// The unit the pilot is bringing under the crosshair, or null.
    engine::GameObject* target() const { return target_.get(); }

  private:
    struct Finger {
        int id = 0;
        bool down = false;
        glm::vec2 position{0.0f};
    };
    struct Aim {
        // Pixels from the weapon's aim point to the target.
        glm::vec2 offset{0.0f};
        bool inFront = false;
    };

    void Decide();
    void Idle();
    void LiftTap();
    void Tap(glm::vec2 pixel);
    void Press(Finger& finger, glm::vec2 pixel);
    void Lift(Finger& finger);

    // Buttons.
    void LookAtControls(const PlayerController& drone);
    bool CanTap(const engine::Button& button) const;
    glm::vec2 CentreOf(const engine::Button& button) const;
    bool PressAdvanceButton();
    bool PressNewWeaponButton();
    std::array<bool, 4> ShownWeapons() const;

    // Targets and weapons.
    bool IsLive(const engine::GameObject& unit) const;
    /// A civilian or friendly unit stands within the weapon's reach of the unit.
    bool EndangersInnocents(const engine::GameObject& unit, int slot) const;
    /// An RPG rocket in flight that has not been intercepted, or null.
    engine::GameObject* IncomingRocket() const;
    /// Taps the rocket when it is in view; true when it did.
    bool TapIncomingRocket(engine::GameObject& rocket, const engine::Camera& camera);
    /// Lockable, and no salvo has been sent at it yet.
    bool WorthLocking(const engine::GameObject& unit) const;
    bool IsSkipped(const engine::GameObject& unit) const;
    std::vector<engine::GameObject*> LiveHostiles() const;
    engine::GameObject* ChooseTarget(engine::Camera& camera);
    int ChooseWeapon(const engine::GameObject& unit, const PlayerController& drone, engine::Camera& camera);
    bool SwitchTo(int slot, int current);

    // Aiming and firing.
    void Engage(PlayerController& drone, engine::Camera& camera, SmoothMouseLook& look);
    glm::vec2 AimPixel(int slot, const engine::Camera& camera) const;
    Aim Measure(const engine::GameObject& unit, int slot, const engine::Camera& camera) const;
    void Slide(engine::GameObject& unit, int slot, const engine::Camera& camera, const SmoothMouseLook& look);
    bool Zoom(const SmoothMouseLook& look, const engine::GameObject& unit, int slot);
    void Fire(const PlayerController& drone, int slot, bool onTarget);
    void LockAndSalvo(const PlayerController& drone, engine::Camera& camera, const SmoothMouseLook& look);
    std::vector<engine::GameObject*> LockableOnScreen(const engine::Camera& camera) const;

    double Now() const;
    glm::vec2 Screen() const;

    engine::Runtime& runtime_;
    Finger drag_;
    Finger fire_;
    Finger tap_;
    // The tap finger is down, or lifted in this step.
    bool tapBusy_ = false;
    engine::Ref<PlayerController> drone_;
    // Weapon buttons shown (whether or not covered) at the last step, and those the pilot has taken note of.
    std::array<bool, 4> weaponsActive_{};
    std::array<bool, 4> weaponsShown_{};
    // The drone's buttons a finger can reach this step (null: hidden or covered); looked up afresh each step.
    std::array<engine::Button*, 4> weaponButtons_{};
    engine::Button* fireButton_ = nullptr;
    engine::Button* zoomButton_ = nullptr;
    engine::Ref<engine::GameObject> target_;
    double targetSince_ = 0.0;
    // The unit the view followed at the last step and where it stood on the ground (x, z), for its walk.
    engine::Ref<engine::GameObject> tracked_;
    glm::vec2 trackedAt_{0.0f};
    std::vector<std::pair<engine::Ref<engine::GameObject>, double>> skipped_;
    // Units a salvo was sent at. The drone may lock one again once it has lived through its missile, but a
    // unit that a missile could not reach once seldom does better the next time: the other weapons take it.
    std::vector<engine::Ref<engine::GameObject>> salvoed_;
    double nextPress_ = 0.0;
    double nextHeavyShot_ = 0.0;
    double salvoWaitUntil_ = 0.0;
    double lockOnBlockedUntil_ = 0.0;
    int lockTapsUnanswered_ = 0;
    // Zoom taps since the view was last seen zoomed in.
    int zoomTaps_ = 0;
    int locksAtLastTap_ = 0;
    // What the panel behind a candidate button shows, and since when, so that text still being typed is
    // read to its end before the pilot moves on.
    std::string panelText_;
    double panelTextSince_ = 0.0;
};

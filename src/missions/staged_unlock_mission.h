#pragma once
// A mission that hands out the weapons one at a time. It opens with the machine gun and a first target group;
// at 3, 6 and 9 kills the missile, the rocket and the lock-on missile come free in turn, and each unlock
// flies the drone rig to a new vantage point where the next group wakes up. When the flight lands, aim and
// fire come back at once while the new weapon's button pulses and a line says what to do. Ten kills win. The
// two missions built on this differ only in the hook that ticks, the night vision at the start, the mini-gun
// sound and the way the win is declared; those are the overrides.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
}
class PlayerController;

class StagedUnlockMission : public engine::Behaviour {
  public:
    /// Win sound, played by the missions that declare the win themselves.
    engine::AudioClip LevelCompleteSound;
    /// Never played here; there is no loss rule in these missions.
    engine::AudioClip GameOverSound;
    engine::Ref<engine::AudioSource> SoundSource;
    /// The player's drone: each unlock drops its fire request; the lock count brings the fire control back.
    engine::Ref<PlayerController> playerControls;
    /// The fire control, hidden at every unlock.
    engine::Ref<engine::GameObject> ShootButton;
    /// The weapon buttons and the padlocks over them. A button's own active state is its stage's latch: a
    /// button already shown suppresses its stage.
    engine::Ref<engine::GameObject> MessileBtn;
    engine::Ref<engine::GameObject> MessileBtnLock;
    engine::Ref<engine::GameObject> RocketBtn;
    engine::Ref<engine::GameObject> RocketBtnLock;
    engine::Ref<engine::GameObject> TargetmessileBtn;
    engine::Ref<engine::GameObject> TargetmessileBtnLock;
    /// The target groups; the first wakes before the first frame, one more at each unlock.
    engine::Ref<engine::GameObject> Group1;
    engine::Ref<engine::GameObject> Group2;
    engine::Ref<engine::GameObject> Group3;
    engine::Ref<engine::GameObject> Group4;
    /// The drone rig that is flown; it carries the aiming camera.
    engine::Ref<engine::Transform> PlayerToMove;
    /// Vantage points of the three unlocks, in order.
    std::vector<engine::Ref<engine::Transform>> Targets;
    /// Progress of the current flight, 0..1, and its gain per second of the ticking hook's time.
    float lerpPct = 0.0f;
    float lerpMultiplier = 0.0f;
    /// The panel whose label tells the player what to do after an unlock; hidden when there is nothing to
    /// say.
    engine::Ref<engine::GameObject> Hint;
    /// Per unlock (missile, rocket, lock-on): what to do to take the new weapon, and how to use it once
    /// taken.
    std::vector<std::string> UnlockHints{"MISSILES UNLOCKED: TAP THE FLASHING MISSILE BUTTON",
                                         "ROCKETS UNLOCKED: TAP THE FLASHING ROCKET BUTTON",
                                         "LOCK-ON UNLOCKED: TAP THE FLASHING LOCK-ON BUTTON"};
    std::vector<std::string> UseHints{"AIM, THEN PRESS FIRE: THE MISSILE LEAVES A SECOND LATER",
                                      "AIM, THEN PRESS FIRE: THE ROCKETS LEAVE A SECOND LATER",
                                      "TAP UP TO THREE TARGETS, THEN PRESS FIRE"};

    void Start() override;

    /// Declares the mission accomplished at once ("LevelComplete", also called by name).
    void LevelComplete();
    /// Declares the mission failed at once; nothing here calls it.
    void GameOver();
    /// One step of the flight to Targets[b]; the flight starts from where the unlock found the rig, so
    /// `startPosition` is not read.
    void MoveCamera(glm::vec3 startPosition, int b);

    /// Kill counts that unlock the missile, the rocket and the lock-on missile, and that win.
    static constexpr int kMissileKills = 3;
    static constexpr int kRocketKills = 6;
    static constexpr int kLockOnKills = 9;
    static constexpr int kWinKills = 10;
    /// How long the line on using a new weapon stays once the weapon is taken (unscaled seconds).
    static constexpr float kUseHintSeconds = 6.0f;

  protected:
    /// One tick of the rules, run by whichever hook the mission ticks on.
    void Tick();
    /// Extra work before the first frame.
    virtual void OnMissionStart() {}
    /// Extra work each time an unlock starts its flight.
    virtual void OnUnlock() {}
    /// Declares the win; called once, when the tenth kill is seen.
    virtual void DeclareWin() = 0;

  private:
    struct Stage {
        int kills;
        engine::GameObject* button;
        engine::GameObject* padlock;
        engine::GameObject* group;
        int target;
        // The fire control's release comes only with the first unlock: the machine gun may still be held.
        bool releaseFire;
    };
    void Unlock(const Stage& stage);
    void RestoreFireControl();
    void HandBack();
    void Guide();
    void ShowHint(const std::string& text);
    int CurrentWeapon() const;
    engine::GameObject* ButtonFor(int slot) const;

    bool once = true;
    bool MoveCam = false;
    int Pos2 = 0;
    glm::vec3 StartPos{0.0f};
    // The weapon slot the last unlock gave (0 before any) and whether the player has taken it yet.
    int taught = 0;
    bool taken = true;
    float useHintUntil = 0.0f;
};

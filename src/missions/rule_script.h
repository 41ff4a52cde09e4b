#pragma once
// What the rule scripts of the missions share: the win and loss sounds, the briefing panel they hide, the
// offer of more lock-on targets, and the way an outcome is declared — a list of wrap-up steps run in one call
// followed by one outcome action, after which the script is spent. Each mission's class picks its own steps,
// its own action and its own checks; the scene data names only the fields its class declares.
#include <initializer_list>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class EnemyAI;
class Menu;

class RuleScript : public engine::Behaviour {
  public:
    /// Played once on SoundSource when the script declares a win.
    engine::AudioClip LevelCompleteSound;
    /// Played once on SoundSource when the script declares a loss.
    engine::AudioClip GameOverSound;
    engine::Ref<engine::AudioSource> SoundSource;
    /// The briefing panel, hidden by the wrap-up step that asks for it.
    engine::Ref<engine::GameObject> TypingMenu;
    /// The offer of more lock-on targets, opened by the target-lock offer.
    engine::Ref<Menu> IncreaseTargetMenu;

    void Start() override;

    /// The target-lock offer, bound to the fire control: with three lock-on targets or fewer it opens the
    /// offer 10 s after the first press of the mission, once.
    void shootBtnPopup();
    void ShowTargetLockMenu();
    /// The win and loss methods called by name after a delay; each raises the manager's flag at once.
    void LevelComplete();
    void MissionComplete();
    void GameOver();

    /// No outcome has been declared yet.
    bool armed() const { return once; }

    static constexpr float kOutcomeDelaySeconds = 5.0f;
    static constexpr float kOfferDelaySeconds = 10.0f;
    /// At most this many lock-on targets and the offer of more is made.
    static constexpr int kOfferBelowTargets = 3;
    /// The first run of a repeated check, and the period of the next ones.
    static constexpr float kFirstCheckSeconds = 0.1f;
    static constexpr float kCheckPeriodSeconds = 0.2f;

  protected:
    /// The wrap-up steps, run in the order a declaration lists them.
    enum class Step {
        StopOwnSound,    // stops the audio source on the script's own object
        StopRocketFire,  // the rocket soldiers stop firing
        StopEnemies,     // every ground enemy stops acting
        HideBriefing,    // deactivates TypingMenu
        NoGlassCracks,   // the cracked-screen effect may no longer appear
        WinSound,        // LevelCompleteSound once on SoundSource
        LossSound,       // GameOverSound once on SoundSource
        MuteOwnSound,    // mutes the audio source on the script's own object
    };
    enum class Outcome { Won, Lost };
    enum class Via {
        Delay,    // the named method after kOutcomeDelaySeconds
        AtOnce,   // the manager's flag in the same call
        Manager,  // the manager's own report, with its sound and its delay
    };
    struct Action {
        Outcome outcome;
        Via via;
        std::string_view method = {};
    };

    /// Runs the steps, then the action, and spends the script.
    void Declare(std::initializer_list<Step> steps, Action action);
    /// The stand-down that several missions share: rocket fire and enemies stop, the briefing goes, the
    /// outcome's sound plays, and `method` follows after the delay.
    void DeclareAfterStandDown(Outcome outcome, std::string_view method);
    /// A friendly-loss limit is set (not 0) and has been reached.
    static bool FriendLimitReached(int limit);

    /// True once the actor was killed. An actor's object is removed a moment after its death, and a script
    /// that checks only now and then must still see that it died, so a reference the scene set that now reads
    /// empty counts as destroyed; one never set does not.
    static bool IsDestroyed(const engine::Ref<EnemyAI>& actor);

  private:
    void Run(Step step);
    void Run(const Action& action);

    bool once = true;
    bool once3 = true;
};

#pragma once
// The hub of a mission: its counters and flags, the built-in completion tests, the end of the mission three
// seconds after the first report, pausing, and what a cleared mission writes into the profile.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
class AudioSource;
class Material;
class Image;
}  // namespace engine
class Menu;
class PlayerController;
class SetValueChallegesCom;
class SmoothMouseLook;
class gamplaymanager;

class GameManager : public engine::Behaviour {
  public:
    // Mission counters and flags; Start resets them unless noted.
    static inline engine::Ref<GameManager> instance;
    static inline int LevelCash = 0;
    static inline int Total_Kills = 0;
    static inline bool GameOver = false;
    static inline bool LevelCleared = false;
    static inline bool GamePaused = false;
    /// The next pause still asks for an advertising break; set again by every resume.
    static inline bool PauseOnce = false;
    static inline int Human_killed = 0;
    static inline int Tanks_destroyed = 0;
    static inline int Heli_destroyed = 0;
    static inline int Jets_destroyed = 0;
    static inline int HumanRpg_killed = 0;
    static inline int Bullet_kills = 0;
    static inline int Messile_Kills = 0;
    static inline int Rocket_Kills = 0;
    static inline int TMessile_Kills = 0;
    static inline int friendKilled = 0;
    /// Actors may act. Written by the continue control and by opening camera moves; Start leaves it alone.
    static inline bool StartMission = false;

    // Settings of the mission scene, in the order the game declares them.
    int LevelCoins = 0;
    /// The player's drone; Start takes the scene's one (empty when there is none).
    engine::Ref<PlayerController> P_Controlar;
    std::vector<std::string> Instructions;
    /// The look of a broken-up vehicle, and the shader and "_BlendTex" texture of a burnt object.
    std::shared_ptr<engine::Material> DestroyedMaterial;
    engine::Shader DestroyedShader;
    engine::Texture DestroyedTexture;
    bool isKillsLevel = false;
    int NumbersToKill = 0;
    /// The aiming camera whose height the zoom toggle changes.
    engine::Ref<SmoothMouseLook> CameraFov;
    /// Camera heights of the zoomed-in and normal views.
    float ZoomFov = 15.0f;
    float CurrentZoom = 40.0f;
    /// An end of the mission has been handled; no further end handling.
    bool Blocked = false;
    engine::AudioClip GamePlay_Music;
    engine::AudioClip LevelClearMusic;
    engine::AudioClip GameOverMusic;
    engine::AudioClip StarSound;
    engine::AudioClip LevelCompleteSound;
    engine::AudioClip GameOverSound;
    engine::Ref<engine::AudioSource> MusicSource;
    int BomberCount = 0;
    engine::Ref<Menu> Levelclear_menu;
    engine::Ref<Menu> Pause_Menu;
    engine::Ref<Menu> GameOver_Menu;
    engine::Ref<Menu> gameplaymenu;
    engine::Ref<gamplaymanager> Manager;
    int SelectorKilled = 0;
    int wareHousesDestroyed = 1;
    bool BothWareHouseAndEnemies = false;
    /// The scene's challenge count labels, hidden ones too; collected at Start, refreshed at the outcome.
    std::vector<engine::Ref<SetValueChallegesCom>> challengesObects;
    engine::Ref<engine::Image> ChallengesFillerMissionCompleted;
    engine::Ref<engine::Image> ChallengesFillerMissionFailed;

    void Start() override;
    void Update() override;

    /// Reports that the mission is accomplished; the first report of either kind wins, 3 s of game time
    /// later.
    void PlayMissionCompletedSound();
    /// Reports that the mission has failed; the first report of either kind wins, 3 s of game time later.
    void PlayMissionFailedSound();
    void MissionCompleted();
    void MissionFailed();
    /// The pause button: hides the mini-map, pauses the clock.
    void gamepause();
    /// The zoom button: the aiming camera's height goes to ZoomFov, or back to CurrentZoom when it is there.
    void ZoomFunc();
    /// The weapon buttons: makes slot i the drone's current weapon.
    void SwitchWeapon(int i);
    /// Starts the mission clock.
    void StartTimer();
    void High_Quality();
    void Med_Quality();
    void Low_Quality();
    /// Opens the game's store page.
    void ShareBtn();
    /// Shows the busy indicator.
    void Load();

    /// Ends a pause the player asked for; false when the controls were already hidden as the pause began (the
    /// briefing or the intro flight held the screen), so the resume leaves them hidden.
    bool EndPause();
    /// The mission has reached its outcome; from then on nothing brings play back.
    bool HasOutcome() const { return Blocked; }
    /// A completion or failure has been reported; its flag may still be on the way.
    bool HasReport() const { return CompleteFail; }

    /// Plays a clip once on the player's audio source, when there is one.
    void PlayOneShotOnPlayer(const engine::AudioClip& clip);
    /// The time scale the game pauses at: tiny rather than 0, so that game-time waits merely stretch.
    static constexpr float kPausedTimeScale = 0.00001f;
    static constexpr float kEndDelaySeconds = 3.0f;

  private:
    void OnBackKey();
    void RunCompletionTests();
    void FailureBranch();
    void AccomplishedBranch();
    void PauseBranch();
    void StopFiring();
    void FreezeClock();
    void RefreshChallengeLabels();
    struct ChallengeTally {
        int completed = 0;
        int total = 0;
    };
    /// Fills both end panels' challenge bars with this mission's share of met challenges.
    ChallengeTally SetChallengeBars();
    void ApplyRankMilestone(int buildIndex);
    void AskForAdvertisingBreak();
    void PlayMusic(const engine::AudioClip& music);
    void ShowPanel(const engine::Ref<Menu>& panel);
    void HidePanel(const engine::Ref<Menu>& panel);

    bool LevelClearedOnce = true;
    bool GameOverOnce = true;
    bool checkOnce = false;
    bool CompleteFail = false;
    int Rand_Numbers = 0;
    bool pauseShown = false;
    bool controlsBeforePause = false;
};

/// Shows what the mission earned in cash on its label, each time the label is enabled.
class GameManagerCash : public engine::Behaviour {
  public:
    void OnEnable() override;
};

/// Shows the mission's coin reward on its label and pays it into the profile, each time it is enabled.
class GameManagerCoins : public engine::Behaviour {
  public:
    void OnEnable() override;
};

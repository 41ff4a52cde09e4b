/*
 * Runs a mission from its start to its outcome. Start resets the counters and flags; each Update
 * then handles the back key, tests the goals and takes at most one branch: failure, success or
 * pause. GameOver, LevelCleared and GamePaused act as requests: methods, scripts or controls raise
 * them, and Update does the work, with Blocked and the Once flags keeping the outcome from being
 * handled twice. Progress goes to the profile through ProfileStore, and panels go through
 * gamplaymanager's instance. The two reward labels at the end read the same statics when they are
 * enabled.
 */
#include "core/game_manager.h"

#include <spdlog/spdlog.h>

#include "core/game_settings.h"
#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/quality_choice.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/map_manager.h"
#include "missions/set_timer_text.h"
#include "missions/set_value_challeges_com.h"
#include "player/player_controller.h"
#include "player/player_instance.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"
#include "services/advert_controller.h"

namespace keys = profile_keys;

namespace {

// Missions at these build indexes write a rank (never lowering it) or a plain milestone.
struct RankMilestone {
    int buildIndex;
    int rank;       // 0: none
    int milestone;  // the plain "A" value, when rank is 0
};
// Where rank is not 0, the milestone column is ignored and the rank itself is stored as the
// milestone. So index 7 gives rank 1, while index 12 writes milestone 7 and leaves the rank alone.
constexpr RankMilestone kRankMilestones[] = {
    {3, 0, 6},  {4, 0, 0},  {7, 1, 0},  {12, 0, 7}, {14, 2, 0},  {20, 3, 0},
    {22, 0, 8}, {29, 4, 0}, {32, 0, 9}, {35, 5, 0}, {42, 0, 10},
};

}  // namespace

// ---- start and reports -----------------------------------------------------------------------------------

void GameManager::Start() {
    instance = this;
    Blocked = false;
    // The count labels live on end panels that stay hidden until the outcome, so hidden ones are taken too.
    challengesObects.clear();
    for (SetValueChallegesCom* label : runtime().world().FindObjectsOfType<SetValueChallegesCom>(true)) {
        challengesObects.emplace_back(label);
    }
    P_Controlar = runtime().world().FindObjectOfType<PlayerController>();
    // These counters are static and outlive the scene, so without this a new mission would begin
    // with the last one's kills and cash.
    Bullet_kills = Messile_Kills = Rocket_Kills = TMessile_Kills = LevelCash = Total_Kills = 0;
    PlayMusic(GamePlay_Music);
    Human_killed = Tanks_destroyed = Heli_destroyed = Jets_destroyed = HumanRpg_killed = friendKilled = 0;
    runtime().clock().SetTimeScale(1.0f);
    // A GameOver or LevelCleared left over from the last mission would end this one on its first
    // Update.
    GameOver = LevelCleared = GamePaused = false;
    ProfileStore profile(runtime().store());
    for (std::string_view key : {keys::kAdssPause, keys::kAdssClear, keys::kAdssGameover, keys::kRewardVideo,
                                 keys::kShowInterstitial, keys::kLoad}) {
        profile.SetInt(key, 0);
    }
    // These three are true while their step is still to be done; checkOnce works the other way
    // round and turns true once the goals are met.
    LevelClearedOnce = GameOverOnce = PauseOnce = true;
    checkOnce = false;
}

void GameManager::PlayMissionCompletedSound() {
    // Both reports share this flag, so the first one wins: a failure reported during the delay
    // after a success is ignored, and the other way round.
    if (CompleteFail) return;
    CompleteFail = true;
    PlayOneShotOnPlayer(LevelCompleteSound);
    // The method is named by a string, so renaming it means changing this text and its
    // registration together.
    Invoke("MissionCompleted", kEndDelaySeconds);
}

void GameManager::PlayMissionFailedSound() {
    if (CompleteFail) return;
    CompleteFail = true;
    PlayOneShotOnPlayer(GameOverSound);
    Invoke("MissionFailed", kEndDelaySeconds);
}

void GameManager::MissionCompleted() {
    // Just raises the flag, and AccomplishedBranch does the rest on an Update. Calling this
    // directly skips the sound and the delay.
    LevelCleared = true;
}
void GameManager::MissionFailed() {
    GameOver = true;
}

// ---- every frame -----------------------------------------------------------------------------------------

void GameManager::Update() {
    if (runtime().input().GetKeyDown("Escape")) OnBackKey();
    RunCompletionTests();
    // Failure is tested first, so it wins if both flags are up; its branch then sets Blocked,
    // which keeps the success branch from following.
    if (GameOver && !Blocked) {
        FailureBranch();
    } else if (LevelCleared && !Blocked) {
        AccomplishedBranch();
    } else if (GamePaused) {
        PauseBranch();
    }
}

// The back key pauses, and a second press resumes; once the mission has its outcome the end panel stays.
void GameManager::OnBackKey() {
    if (HasOutcome()) return;
    if (GamePaused) {
        if (gamplaymanager* menus = gamplaymanager::instance.get()) menus->Resume(Pause_Menu.get());
        return;
    }
    // Update calls this before choosing its branch, so PauseBranch can show the panel in the same
    // frame.
    runtime().clock().SetTimeScale(kPausedTimeScale);
    GamePaused = true;
}

// Tells whether the controls should come back after a pause. If PauseBranch never ran, the answer
// is yes; otherwise it is whether they were visible when the pause began, so controls that were
// hidden before it stay hidden. Clearing pauseShown lets the next pause record this afresh.
bool GameManager::EndPause() {
    const bool controls = !pauseShown || controlsBeforePause;
    pauseShown = false;
    return controls;
}

void GameManager::RunCompletionTests() {
    if (checkOnce) return;
    // A target of 0 counts as reached at once, since 0 >= 0. Where either goal is enough, that
    // ends the mission on the first test.
    const bool selectors = SelectorKilled >= wareHousesDestroyed;
    const bool kills = isKillsLevel && Total_Kills >= NumbersToKill;
    // With 2 of 2 selectors and 9 of 10 kills, a mission that needs both goes on, while one that
    // needs either is complete.
    if (BothWareHouseAndEnemies ? (selectors && kills) : (selectors || kills)) {
        PlayMissionCompletedSound();
        // Ends the tests for good, even if the report was ignored because a failure had come
        // first.
        checkOnce = true;
    }
}

void GameManager::FailureBranch() {
    RefreshChallengeLabels();
    if (GameOverOnce) {
        AskForAdvertisingBreak();
        StopFiring();
        FreezeClock();
        PlayMusic(GameOverMusic);
        const ChallengeTally tally = SetChallengeBars();
        spdlog::debug("Challenges are here {}", tally.completed);
        spdlog::debug("Total Challenges for current Level is {}", tally.total);
        ShowPanel(GameOver_Menu);
        MapManager::SetMarkersAlpha(0.0f);
        HidePanel(gameplaymenu);
        // GameManagerCoins does not rely on this: while GameOver is set it shows 0 and pays
        // nothing, whatever the field holds.
        LevelCoins = 0;
        GameOverOnce = false;
        ProfileStore(runtime().store()).SetInt(keys::kGameOver, 1);
    }
    // Keeps Update out of both outcome branches until Start clears it.
    Blocked = true;
}

void GameManager::AccomplishedBranch() {
    if (LevelClearedOnce) {
        ProfileStore profile(runtime().store());
        profile.AddInt(keys::kLeaderBoardScore, 100);
        AskForAdvertisingBreak();
        StopFiring();
        RefreshChallengeLabels();
        FreezeClock();
        PlayMusic(LevelClearMusic);
        const int buildIndex = runtime().scenes().activeScene().index;
        // Mission m lives at build index m + 3, so b - 2 counts the missions now open; replays change
        // nothing.
        if (profile.GetInt(keys::kLevelsCleared) < buildIndex - 2) {
            // Clearing index 7 raises a stored 4 to 5; replaying index 5 would give 3 and leaves
            // the 5 alone. The kAdssClear flag is therefore set only when progress grows.
            profile.SetInt(keys::kLevelsCleared, buildIndex - 2);
            profile.SetInt(keys::kAdssClear, 1);
        }
        // Must come before kMissionSelected is moved on below: the bars look up their counts under
        // that key and would otherwise show another mission's challenges.
        const ChallengeTally tally = SetChallengeBars();
        spdlog::debug("Total Challenges for current Level is {}", tally.total);
        spdlog::debug("Current Challenges are {}", tally.completed);
        profile.SetInt(keys::kMissionSelected, buildIndex - 2);
        ShowPanel(Levelclear_menu);
        MapManager::SetMarkersAlpha(0.0f);
        HidePanel(gameplaymenu);
        ApplyRankMilestone(buildIndex);
        profile.AddInt(keys::kLevelScore, 100);
        LevelClearedOnce = false;
    }
    Blocked = true;
}

void GameManager::PauseBranch() {
    // This branch runs on every Update of a pause, but the state of the controls is recorded on
    // the first pass alone. They are hidden a few lines down, so a later reading would always find
    // them off.
    if (!pauseShown) {
        pauseShown = true;
        const Menu* controls = gameplaymenu.get();
        controlsBeforePause = controls && controls->gameObject().activeSelf();
    }
    if (PlayerController* drone = P_Controlar.get()) drone->ShootUp();
    ShowPanel(Pause_Menu);
    HidePanel(gameplaymenu);
    runtime().clock().SetTimeScale(kPausedTimeScale);
    runtime().audio().SetListenerVolume(0.0f);
    // What follows is done once, until PauseOnce is set again as Start does; the steps above
    // repeat while the pause lasts.
    if (!PauseOnce) return;
    AskForAdvertisingBreak();
    Rand_Numbers = runtime().random().Range(0, 2);
    // A draw of 1 raises kShowInterstitial and any other raises kAdssPause, so one pause never
    // sets both.
    ProfileStore(runtime().store()).SetInt(Rand_Numbers == 1 ? keys::kShowInterstitial : keys::kAdssPause, 1);
    PauseOnce = false;
}

void GameManager::StopFiring() {
    // Releases the trigger as if the player had let go, so a held shot does not carry on behind
    // the panel.
    if (PlayerController* drone = P_Controlar.get()) drone->ShootUp();
}

// The end panels show the time the clock stood at when the outcome was handled.
void GameManager::FreezeClock() {
    setTimerText::stop = true;
    if (setTimerText* clock = setTimerText::instance.get()) clock->ShowMissionClearFailTimer();
}

void GameManager::RefreshChallengeLabels() {
    for (const auto& label : challengesObects) {
        if (SetValueChallegesCom* counter = label.get()) counter->Challenges();
    }
}

GameManager::ChallengeTally GameManager::SetChallengeBars() {
    ProfileStore profile(runtime().store());
    // The counts are stored per mission, so the result depends on kMissionSelected still naming
    // the mission just played.
    const int mission = profile.GetInt(keys::kMissionSelected);
    const int completed = profile.GetInt(keys::CompletedChallenges(mission));
    const int total = profile.GetInt(keys::TotalChallenges(mission));
    // A mission whose challenge total was never written shows an empty bar.
    const float fill = total == 0 ? 0.0f : static_cast<float>(completed) / static_cast<float>(total);
    // Both panels' bars are filled whichever way the mission ended, which spares the callers from
    // choosing; a bar that is not set is skipped.
    for (const auto& bar : {ChallengesFillerMissionCompleted, ChallengesFillerMissionFailed}) {
        if (engine::Image* image = bar.get()) image->fillAmount = fill;
    }
    return {completed, total};
}

void GameManager::ApplyRankMilestone(int buildIndex) {
    ProfileStore profile(runtime().store());
    for (const RankMilestone& entry : kRankMilestones) {
        if (entry.buildIndex != buildIndex) continue;
        if (entry.rank == 0) {
            profile.SetInt(keys::kRankMilestone, entry.milestone);
        } else if (profile.GetInt(keys::kRank) <= entry.rank - 1) {
            profile.SetInt(keys::kRank, entry.rank);
            profile.SetInt(keys::kRankMilestone, entry.rank);
        }
    }
}

void GameManager::AskForAdvertisingBreak() {
    if (ProfileStore(runtime().store()).GetInt(keys::kRemoveAds) == 1) return;
    if (AdvertController* adverts = AdvertController::instance.get()) adverts->ShowAd("");
}

// ---- services bound to controls --------------------------------------------------------------------------

void GameManager::gamepause() {
    MapManager::SetMarkersAlpha(0.0f);
    runtime().clock().SetTimeScale(kPausedTimeScale);
    // The flag hands the rest to PauseBranch, which shows the panel and mutes the sound on an
    // Update.
    GamePaused = true;
}

// The field is called FOV but holds the camera's height; the toggle relies on an exact comparison.
void GameManager::ZoomFunc() {
    SmoothMouseLook* camera = CameraFov.get();
    if (!camera) return;
    // The comparison holds because FOV was assigned from ZoomFov unchanged. With ZoomFov 20 and
    // CurrentZoom 60, calls go 60, 20, 60; any other height goes to 20 first.
    camera->FOV = camera->FOV == ZoomFov ? CurrentZoom : ZoomFov;
}

void GameManager::SwitchWeapon(int i) {
    PlayerController* drone = P_Controlar.get();
    // The weapon rack is looked up on the drone's own object; without a drone or a rack the call
    // does nothing.
    WeaponController* rack = drone ? drone->gameObject().FindComponent<WeaponController>() : nullptr;
    if (rack) rack->SwitchWeapon(i);
}

void GameManager::StartTimer() {
    // Undoes the stop flag that FreezeClock sets at an outcome.
    setTimerText::stop = false;
}

void GameManager::High_Quality() {
    ChooseQuality(runtime(), engine::QualitySettings::kHigh);
}
void GameManager::Med_Quality() {
    ChooseQuality(runtime(), engine::QualitySettings::kMedium);
}
void GameManager::Low_Quality() {
    ChooseQuality(runtime(), engine::QualitySettings::kLow);
}

void GameManager::ShareBtn() {
    runtime().platform().OpenUrl(LoadGameSettings(runtime()).storePage);
}

void GameManager::Load() {
    runtime().platform().ShowBusyIndicator(engine::BusyIndicatorStyle::Large);
}

void GameManager::PlayOneShotOnPlayer(const engine::AudioClip& clip) {
    PlayerInstance* player = PlayerInstance::instance.get();
    // Plays through the player's own source, so without a player instance or a source the effect
    // is skipped silently.
    if (engine::AudioSource* source = player ? player->source.get() : nullptr) source->PlayOneShot(clip);
}

void GameManager::PlayMusic(const engine::AudioClip& music) {
    engine::AudioSource* source = MusicSource.get();
    if (!source) return;
    // The clip has to be assigned before Play, or the source would start the previous music.
    source->clip = music;
    source->Play();
    source->volume = 1.0f;
}

void GameManager::ShowPanel(const engine::Ref<Menu>& panel) {
    if (gamplaymanager* menus = gamplaymanager::instance.get()) menus->OtherMenuopen(panel.get());
}

void GameManager::HidePanel(const engine::Ref<Menu>& panel) {
    if (gamplaymanager* menus = gamplaymanager::instance.get()) menus->OtherMenu(panel.get());
}

// ---- reward labels ---------------------------------------------------------------------------------------

void GameManagerCash::OnEnable() {
    // The amount is read once, when the label is enabled; cash earned later does not show until it
    // is enabled again.
    auto* myText = gameObject().FindComponent<engine::Text>();
    if (!myText) return;
    if (GameManager::GameOver) {
        myText->text = "0";
        spdlog::debug("Gameover Coins Script is here ");
        return;
    }
    myText->text = std::to_string(GameManager::LevelCash);
}

void GameManagerCoins::OnEnable() {
    auto* myText = gameObject().FindComponent<engine::Text>();
    if (!myText) return;
    if (GameManager::GameOver) {
        myText->text = "0";
        return;
    }
    GameManager* manager = GameManager::instance.get();
    const int coins = manager ? manager->LevelCoins : 0;
    myText->text = std::to_string(coins);
    ProfileStore profile(runtime().store());
    // Showing the label is what pays the coins: each enabling outside a game over adds them to the
    // profile, so switching it off and on pays again. An object without a Text returns earlier and
    // pays nothing.
    profile.AddInt(profile_keys::kCoins, coins);
}

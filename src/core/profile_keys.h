#pragma once
// Every key of the player's profile. Fixed keys are constants, the rest are built by the functions below from
// a mission, slot or model number or a model's name, so no key text is typed anywhere else in the game.
#include <string>
#include <string_view>

namespace profile_keys {

// Progress and missions.
inline constexpr std::string_view kLevelsCleared = "LevelsCleared";  ///< int: missions 0..this are unlocked
inline constexpr std::string_view kMissionSelected = "MissionSelected";  ///< int: 0-based selected mission
inline constexpr std::string_view kMissionSelected1 =
    "MissionSelected1";  ///< int: selection screen's working index
inline constexpr std::string_view kTutorialLevel = "TutorialLevel";    ///< int: 1 once a mission was started
inline constexpr std::string_view kLevelName = "LevelName";            ///< text: selected mission's name
inline constexpr std::string_view kLevelObjective = "LevelObjective";  ///< text: selected mission's objective
inline constexpr std::string_view kClearMessage = "ClearMessage";      ///< text: accomplished panel's message
inline constexpr std::string_view kFailedMessage = "FailedMessage";    ///< text: failure panel's message
inline constexpr std::string_view kRank = "Rank";                      ///< int: 0 to 5
inline constexpr std::string_view kRankMilestone = "A";        ///< int: milestone written with the ranks
inline constexpr std::string_view kLevelScore = "LevelScore";  ///< int: +100 per clear
inline constexpr std::string_view kLeaderBoardScore = "LeaderBoardScore";  ///< int: +100 per clear
inline constexpr std::string_view kGameOver = "GameOver";                  ///< int: 1 when a mission fails
inline constexpr std::string_view kTargetsValue = "TargetsValue";          ///< int: lock-on targets at once
inline constexpr std::string_view kMessileLock = "MessileLock";  ///< int: missiles bought in a mission

// Scores and currencies.
inline constexpr std::string_view kCoins = "Coins";            ///< int: coin balance
inline constexpr std::string_view kMoney = "Money";            ///< int: cash balance
inline constexpr std::string_view kScore = "Score";            ///< int: last ground unit's score value
inline constexpr std::string_view kTotalScore = "TotalScore";  ///< int: the current mission's score
inline constexpr std::string_view kEnergy = "Energy";          ///< float: energy bar fill, 0 to 1
inline constexpr std::string_view kInfiniteEnergy =
    "InfiniteEnergy";  ///< int: 1 when unlimited energy is bought

// Equipment. The three "...Selected" keys are also the category keys of the upgrade keys (Upgrade below).
inline constexpr std::string_view kDroneSelected = "DroneSelected";      ///< int: chosen drone model
inline constexpr std::string_view kMiniGunSelected = "MiniGunSelected";  ///< int: chosen machine gun, 0 to 5
inline constexpr std::string_view kMessileSelected = "MessileSelected";  ///< int: chosen missile, 0 to 3
inline constexpr std::string_view kLoadOut = "LoadOut";    ///< int: loadout confirmed in the hangar
inline constexpr std::string_view kFireRate = "FireRate";  ///< float: 0.5 or 1.0
inline constexpr std::string_view kAmmoMult = "AmmoMult";  ///< float: 10.0 or 1.0

// Settings.
inline constexpr std::string_view kSliderSensitivity = "SliderSensitivity";  ///< float: aiming sensitivity
inline constexpr std::string_view kVol = "vol";                              ///< int: 1 sound muted
inline constexpr std::string_view kMusic = "Music";                          ///< int: 1 music off
inline constexpr std::string_view kRemoveAds = "RemoveAds";                  ///< int: 1 no advertising breaks
inline constexpr std::string_view kPopsupmenu = "Popsupmenu";    ///< int: above 0 the rate request hides
inline constexpr std::string_view kAnalyticsOn = "AnalyticsOn";  ///< int: 1 analytics events are kept locally
inline constexpr std::string_view kFullscreen = "Fullscreen";    ///< int: 1 the desktop window is fullscreen
inline constexpr std::string_view kWindowWidth = "WindowWidth";  ///< int: desktop window width, points
inline constexpr std::string_view kWindowHeight = "WindowHeight";  ///< int: desktop window height, points
inline constexpr std::string_view kQualityLevel =
    "QualityLevel";  ///< int: graphics quality the player chose, 0..2

// Advertising requests, each written 0 when a mission starts.
inline constexpr std::string_view kAdssPause = "adss_pause";
inline constexpr std::string_view kAdssClear = "adss_clear";
inline constexpr std::string_view kAdssGameover = "adss_gameover";
inline constexpr std::string_view kShowInterstitial = "ShowInterstitial";
inline constexpr std::string_view kRewardVideo = "RewardVideo";
inline constexpr std::string_view kLoad = "Load";

/// Every fixed key above, for tools that list or check them.
inline constexpr std::string_view kFixedKeys[] = {kLevelsCleared,
                                                  kMissionSelected,
                                                  kMissionSelected1,
                                                  kTutorialLevel,
                                                  kLevelName,
                                                  kLevelObjective,
                                                  kClearMessage,
                                                  kFailedMessage,
                                                  kRank,
                                                  kRankMilestone,
                                                  kLevelScore,
                                                  kLeaderBoardScore,
                                                  kGameOver,
                                                  kTargetsValue,
                                                  kMessileLock,
                                                  kCoins,
                                                  kMoney,
                                                  kScore,
                                                  kTotalScore,
                                                  kEnergy,
                                                  kInfiniteEnergy,
                                                  kDroneSelected,
                                                  kMiniGunSelected,
                                                  kMessileSelected,
                                                  kLoadOut,
                                                  kFireRate,
                                                  kAmmoMult,
                                                  kSliderSensitivity,
                                                  kVol,
                                                  kMusic,
                                                  kRemoveAds,
                                                  kPopsupmenu,
                                                  kAnalyticsOn,
                                                  kFullscreen,
                                                  kWindowWidth,
                                                  kWindowHeight,
                                                  kQualityLevel,
                                                  kAdssPause,
                                                  kAdssClear,
                                                  kAdssGameover,
                                                  kShowInterstitial,
                                                  kRewardVideo,
                                                  kLoad};

/// The text a challenge slot (Challenges below) holds once that challenge is done.
inline constexpr std::string_view kCompletedChallengeText = "Completed";

/// Upgrade slots k of the hangar's upgrade keys.
inline constexpr int kUpgradeDamage = 1;
inline constexpr int kUpgradeFireRateOrBlastArea =
    2;  ///< fire rate for machine guns, blast area for missiles
inline constexpr int kUpgradeAccuracy = 3;
inline constexpr int kUpgradeReloadingTime = 4;

/// int: how many challenges mission `mission` (0-based) has, "TotalChallenges3" for mission 3.
std::string TotalChallenges(int mission);
/// int: how many challenges of mission `mission` are completed.
std::string CompletedChallenges(int mission);
/// text: description of challenge slot `slot` (from 0) of the selected mission, or kCompletedChallengeText.
std::string Challenges(int slot);
/// int: 1 when the player owns the hangar model of that object name; the key is the name itself.
std::string ModelOwned(std::string_view modelName);
/// float: 1.0 when upgrade `upgradeSlot` (1 to 4) of that model has been bought.
std::string ModelFillAmount(std::string_view modelName, int upgradeSlot);
/// int: 1 when upgrade `upgradeSlot` (1 to 4) of model `modelNumber` of the category has been bought;
/// `categoryKey` is kDroneSelected, kMiniGunSelected or kMessileSelected.
std::string Upgrade(std::string_view categoryKey, int upgradeSlot, int modelNumber);

}  // namespace profile_keys

/*
 * Enters the mission behaviours in the engine's registry, pairing classes, fields and methods with
 * string names. RegisterMissionClasses is the entry point; it runs one helper per family of
 * missions and registers the remaining classes itself. Members that live in a base class go
 * through Inherited first, and small templates hold the sets that several missions share. The
 * strings matter as much as the pointers: mission scripts pass names such as "CheckValues" to
 * Invoke, and the compiler does not check that the two spellings match.
 */
#include "missions/mission_classes.h"

#include "actors/enemy_ai.h"
#include "core/menu.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/reflect/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "missions/campaign_end.h"
#include "missions/complete_fail_trigger.h"
#include "missions/instructions_typing.h"
#include "missions/level10_manager.h"
#include "missions/level12_manager.h"
#include "missions/level13_manager.h"
#include "missions/level16_manager.h"
#include "missions/level17_manager.h"
#include "missions/level19_manager.h"
#include "missions/level1_manager.h"
#include "missions/level20_manager.h"
#include "missions/level22_manager.h"
#include "missions/level2_manager.h"
#include "missions/level31_manager.h"
#include "missions/level33_manager.h"
#include "missions/level36_manager.h"
#include "missions/level3_manager.h"
#include "missions/level4_manager.h"
#include "missions/level5_manager.h"
#include "missions/level6_manager.h"
#include "missions/level7_manager.h"
#include "missions/level8_manager.h"
#include "missions/level9_manager.h"
#include "missions/level_arrangment_ui.h"
#include "missions/level_complete_trigger.h"
#include "missions/level_failed.h"
#include "missions/level_objective_sound.h"
#include "missions/mission1_manager.h"
#include "missions/mission_objective_text.h"
#include "missions/mission_texts.h"
#include "missions/rule_script.h"
#include "missions/set_mission_objective.h"
#include "missions/set_timer_text.h"
#include "missions/set_value_challeges_com.h"
#include "missions/time_mission.h"
#include "missions/typing.h"
#include "player/play_mini_gunsound.h"
#include "player/player_controller.h"

namespace {

// The staged missions and the typewriters share their fields through a base class; the registry wants them
// as members of the class it registers.
template <class T, class F, class Base>
F T::*Inherited(F Base::*member) {
    // The expression &RuleScript::GameOver is a pointer to a member of RuleScript, even when the
    // class being registered derives from it. The cast moves it to T and does not compile when T
    // and Base are unrelated. F deduces to a data type or a function type, so one helper serves
    // fields and methods, and callers write only T.
    return static_cast<F T::*>(member);
}

// Takes the builder by reference so the caller can go on adding to the same class, as
// Level1Manager does with its two extra fields. A new field in StagedUnlockMission needs one line
// here to reach both staged missions.
template <class T>
void RegisterStagedUnlockFields(engine::ClassBuilder<T>& builder) {
    builder.Field("LevelCompleteSound", Inherited<T>(&StagedUnlockMission::LevelCompleteSound))
        .Field("GameOverSound", Inherited<T>(&StagedUnlockMission::GameOverSound))
        .Field("SoundSource", Inherited<T>(&StagedUnlockMission::SoundSource))
        .Field("playerControls", Inherited<T>(&StagedUnlockMission::playerControls))
        .Field("ShootButton", Inherited<T>(&StagedUnlockMission::ShootButton))
        .Field("MessileBtn", Inherited<T>(&StagedUnlockMission::MessileBtn))
        .Field("MessileBtnLock", Inherited<T>(&StagedUnlockMission::MessileBtnLock))
        .Field("RocketBtn", Inherited<T>(&StagedUnlockMission::RocketBtn))
        .Field("RocketBtnLock", Inherited<T>(&StagedUnlockMission::RocketBtnLock))
        .Field("TargetmessileBtn", Inherited<T>(&StagedUnlockMission::TargetmessileBtn))
        .Field("TargetmessileBtnLock", Inherited<T>(&StagedUnlockMission::TargetmessileBtnLock))
        .Field("Group1", Inherited<T>(&StagedUnlockMission::Group1))
        .Field("Group2", Inherited<T>(&StagedUnlockMission::Group2))
        .Field("Group3", Inherited<T>(&StagedUnlockMission::Group3))
        .Field("Group4", Inherited<T>(&StagedUnlockMission::Group4))
        .Field("PlayerToMove", Inherited<T>(&StagedUnlockMission::PlayerToMove))
        .Field("Targets", Inherited<T>(&StagedUnlockMission::Targets))
        .Field("lerpPct", Inherited<T>(&StagedUnlockMission::lerpPct))
        .Field("lerpMultiplier", Inherited<T>(&StagedUnlockMission::lerpMultiplier))
        .Field("Hint", Inherited<T>(&StagedUnlockMission::Hint))
        .Field("UnlockHints", Inherited<T>(&StagedUnlockMission::UnlockHints))
        .Field("UseHints", Inherited<T>(&StagedUnlockMission::UseHints));
}

void RegisterStagedUnlockMissions(engine::Registry& registry) {
    auto level1 = registry.Class<Level1Manager>("Level1Manager");
    RegisterStagedUnlockFields(level1);
    level1.Field("PlayMGSound", &Level1Manager::PlayMGSound)
        .Field("IsNightVision", &Level1Manager::IsNightVision)
        .Method("LevelComplete", &Level1Manager::LevelComplete)
        .Method("GameOver", &Level1Manager::GameOver);
    auto level5 = registry.Class<Level5Manager>("Level5Manager");
    RegisterStagedUnlockFields(level5);
    // Level5Manager::DeclareWin schedules "LevelComplete" by this string, so the two spellings
    // have to stay equal.
    level5.Method("LevelComplete", &Level5Manager::LevelComplete)
        .Method("GameOver", &Level5Manager::GameOver);
}

// The rule scripts share their fields through RuleScript; each class names only those its missions set.
template <class T>
void RegisterSounds(engine::ClassBuilder<T>& builder, bool withLossSound) {
    builder.Field("LevelCompleteSound", Inherited<T>(&RuleScript::LevelCompleteSound));
    // Levels 2, 3 and 4 pass false: their scripts declare no loss, so there is no loss sound to
    // set.
    if (withLossSound) builder.Field("GameOverSound", Inherited<T>(&RuleScript::GameOverSound));
    builder.Field("SoundSource", Inherited<T>(&RuleScript::SoundSource))
        .Field("TypingMenu", Inherited<T>(&RuleScript::TypingMenu));
}

// Kept apart from RegisterSounds because levels 2, 3, 13, 16, 19, 20 and 22 register without it.
template <class T>
void RegisterTargetLockOffer(engine::ClassBuilder<T>& builder) {
    builder.Field("IncreaseTargetMenu", Inherited<T>(&RuleScript::IncreaseTargetMenu))
        .Method("shootBtnPopup", Inherited<T>(&RuleScript::shootBtnPopup))
        .Method("ShowTargetLockMenu", Inherited<T>(&RuleScript::ShowTargetLockMenu));
}

// For scripts that end through "MissionComplete" and "GameOver", such as Level22Manager, which
// passes exactly these strings to Declare and DeclareAfterStandDown. Scripts that win through
// "LevelComplete" have that method registered on their own lines instead.
template <class T>
void RegisterWinAndLoss(engine::ClassBuilder<T>& builder) {
    builder.Method("MissionComplete", Inherited<T>(&RuleScript::MissionComplete))
        .Method("GameOver", Inherited<T>(&RuleScript::GameOver));
}

// Kill counts and one named target, with at most an arrival that loses.
void RegisterTargetRuleScripts(engine::Registry& registry) {
    auto level2 = registry.Class<Level2Manager>("Level2Manager");
    RegisterSounds(level2, false);
    level2.Method("LevelComplete", Inherited<Level2Manager>(&RuleScript::LevelComplete));
    auto level3 = registry.Class<Level3Manager>("Level3Manager");
    RegisterSounds(level3, false);
    level3.Method("LevelComplete", Inherited<Level3Manager>(&RuleScript::LevelComplete));
    auto level4 = registry.Class<Level4Manager>("Level4Manager");
    RegisterSounds(level4, false);
    // Level4Manager::RevealFireControl uses both fields: the first supplies the lock count, the
    // second is switched on at three locks. Both are checked for null there; without the drone the
    // control stays as the scene set it.
    level4.Field("P_Controler", &Level4Manager::P_Controler)
        .Field("ShootBtn", &Level4Manager::ShootBtn)
        .Method("LevelComplete", Inherited<Level4Manager>(&RuleScript::LevelComplete));
    RegisterTargetLockOffer(level4);
    auto level6 = registry.Class<Level6Manager>("Level6Manager");
    RegisterSounds(level6, true);
    RegisterTargetLockOffer(level6);
    // The loss in Level6Manager goes out with Via::AtOnce and names no method, so only the delayed
    // win needs an entry here.
    level6.Field("EnemyCaptain", &Level6Manager::EnemyCaptain)
        .Method("LevelComplete", Inherited<Level6Manager>(&RuleScript::LevelComplete));
    auto level8 = registry.Class<Level8Manager>("Level8Manager");
    RegisterSounds(level8, true);
    RegisterTargetLockOffer(level8);
    // Levels 8, 9 and 36 each register a "Tower", but these are separate members of separate
    // classes. Here and in level 9 it refers to an EnemyAI, in level 36 to a plain GameObject.
    level8.Field("Tower", &Level8Manager::Tower)
        .Method("LevelComplete", Inherited<Level8Manager>(&RuleScript::LevelComplete));
    auto level9 = registry.Class<Level9Manager>("Level9Manager");
    RegisterSounds(level9, true);
    RegisterTargetLockOffer(level9);
    level9.Field("Tower", &Level9Manager::Tower)
        .Method("LevelComplete", Inherited<Level9Manager>(&RuleScript::LevelComplete));
    auto level17 = registry.Class<Level17Manager>("Level17Manager");
    RegisterSounds(level17, true);
    RegisterTargetLockOffer(level17);
    // GameOver is taken from Level17Manager itself, unlike level 10, where the RuleScript method
    // is registered through Inherited.
    level17.Field("Boat", &Level17Manager::Boat)
        .Method("LevelComplete", Inherited<Level17Manager>(&RuleScript::LevelComplete))
        .Method("GameOver", &Level17Manager::GameOver);
}

// Missions with a friendly-loss limit or a friendly tank to bring through.
void RegisterHoldingRuleScripts(engine::Registry& registry) {
    // Both endings of Level7Manager run through Via::Manager without a method name, so no ending
    // method is registered for it.
    auto level7 = registry.Class<Level7Manager>("Level7Manager");
    RegisterSounds(level7, true);
    RegisterTargetLockOffer(level7);
    auto level10 = registry.Class<Level10Manager>("Level10Manager");
    RegisterSounds(level10, true);
    RegisterTargetLockOffer(level10);
    level10.Method("GameOver", Inherited<Level10Manager>(&RuleScript::GameOver));
    auto level12 = registry.Class<Level12Manager>("Level12Manager");
    RegisterSounds(level12, true);
    RegisterTargetLockOffer(level12);
    RegisterWinAndLoss(level12);
    using L13 = Level13Manager;
    auto level13 = registry.Class<L13>("Level13Manager");
    level13.Field("FriendsNum", &L13::FriendsNum)
        .Field("HumanNum", &L13::HumanNum)
        .Field("HumanRPGNum", &L13::HumanRPGNum)
        .Field("TankNum", &L13::TankNum)
        .Field("HeliNum", &L13::HeliNum)
        .Field("JetNum", &L13::JetNum)
        .Method("CheckValues", &L13::CheckValues);
    RegisterSounds(level13, true);
    RegisterWinAndLoss(level13);
    auto level16 = registry.Class<Level16Manager>("Level16Manager");
    level16.Field("FriendsNum", &Level16Manager::FriendsNum)
        .Field("WeaponStore", &Level16Manager::WeaponStore)
        .Method("CheckValues", &Level16Manager::CheckValues);
    RegisterSounds(level16, true);
    RegisterWinAndLoss(level16);
    auto level19 = registry.Class<Level19Manager>("Level19Manager");
    level19.Field("Helies", &Level19Manager::Helies)
        .Field("HeliNum", &Level19Manager::HeliNum)
        .Method("CheckValues", &Level19Manager::CheckValues)
        .Method("Lookat", &Level19Manager::Lookat);
    RegisterSounds(level19, true);
    RegisterWinAndLoss(level19);
    auto level20 = registry.Class<Level20Manager>("Level20Manager");
    level20.Field("JeepNum", &Level20Manager::JeepNum).Method("CheckValues", &Level20Manager::CheckValues);
    RegisterSounds(level20, true);
    RegisterWinAndLoss(level20);
    auto level22 = registry.Class<Level22Manager>("Level22Manager");
    // Level22Manager::Start passes "CheckValues" to InvokeRepeating and "ActivatePlayer" to
    // Invoke, so both need entries under exactly these names. Start and OnTriggerEnter override
    // engine hooks and get no entry.
    level22.Field("FriendNum", &Level22Manager::FriendNum)
        .Field("Player", &Level22Manager::Player)
        .Field("cam", &Level22Manager::cam)
        .Method("CheckValues", &Level22Manager::CheckValues)
        .Method("ActivatePlayer", &Level22Manager::ActivatePlayer);
    RegisterSounds(level22, true);
    RegisterWinAndLoss(level22);
}

void RegisterCountdownPurchaseAndFortress(engine::Registry& registry) {
    // TimerCorutine goes in with Routine and not Method because it returns engine::Routine and
    // suspends at co_await between ticks; StartTimer starts it by this string. Count is not
    // registered, so the counter begins at kCountdownSeconds, 10. The first number shown is 9,
    // since a run lowers the count before writing it.
    registry.Class<Level31Manager>("Level31Manager")
        .Field("StartTimerMenu", &Level31Manager::StartTimerMenu)
        .Field("Timer_Text", &Level31Manager::Timer_Text)
        .Method("StartTimer", &Level31Manager::StartTimer)
        .Routine("TimerCorutine", &Level31Manager::TimerCorutine);
    // The two methods without parameters are the entry points. Buy stays private because it needs
    // a balance key and a price that belong together, and each of the two fixes one such pair.
    registry.Class<Level33Manager>("Level33Manager")
        .Field("StoreMenu", &Level33Manager::StoreMenu)
        .Field("MessileBtn", &Level33Manager::MessileBtn)
        .Method("BuyMessileCoins", &Level33Manager::BuyMessileCoins)
        .Method("BuyMessileMoney", &Level33Manager::BuyMessileMoney);
    // LevelClear is registered because Level36Manager::Update reaches it by name through Invoke,
    // ten seconds after it sees the third tank down.
    registry.Class<Level36Manager>("Level36Manager")
        .Field("Tower", &Level36Manager::Tower)
        .Field("TowerEffect", &Level36Manager::TowerEffect)
        .Method("LevelClear", &Level36Manager::LevelClear);
}

// Private state such as Once and handedOver stays out of the registry. The settings are read at
// different times: Start reads IsNightVision once, while Update goes on reading PerformLerp until
// the intro flight or the hand-over has begun.
void RegisterMissionPreparation(engine::Registry& registry) {
    using M = Mission1Manager;
    registry.Class<M>("Mission1Manager")
        .Field("Player", &M::Player)
        .Field("ObjectsToEnable", &M::ObjectsToEnable)
        .Field("ObjectsToDisable", &M::ObjectsToDisable)
        .Field("OffScreenIndicator", &M::OffScreenIndicator)
        .Field("PerformLerp", &M::PerformLerp)
        .Field("IsNightVision", &M::IsNightVision)
        .Method("StartFunc", &M::StartFunc)
        .Method("StopControls", &M::StopControls)
        .Method("StartControls", &M::StartControls)
        .Method("ToggleControls", &M::ToggleControls);
}

// The five Typewriter fields are listed separately for both classes, so a new shared field has to
// be added in two places; no template gathers them as one does for the staged missions.
void RegisterTypewriters(engine::Registry& registry) {
    using I = InstructionsTyping;
    registry.Class<I>("InstructionsTyping")
        .Field("letterpause", Inherited<I>(&Typewriter::letterpause))
        .Field("mytext", Inherited<I>(&Typewriter::mytext))
        .Field("MySound", Inherited<I>(&Typewriter::MySound))
        .Field("start", Inherited<I>(&Typewriter::start))
        .Field("stop", Inherited<I>(&Typewriter::stop))
        .Field("InsText", &I::InsText)
        .Field("CloseButton", &I::CloseButton)
        .Field("NextButton", &I::NextButton)
        .Method("Next", &I::Next)
        .Method("Repeat", &I::Repeat)
        .Method("startTyping", &I::startTyping)
        .Method("EnableToContinue", &I::EnableToContinue)
        .Method("CompletePage", &I::CompletePage)
        .Routine("TypeText", &I::TypeText);
    // Typing reuses names from InstructionsTyping without a clash, because each class has its own
    // builder. TypeText is entered as a Routine in both, like the countdown of Level31Manager.
    registry.Class<Typing>("Typing")
        .Field("letterpause", Inherited<Typing>(&Typewriter::letterpause))
        .Field("mytext", Inherited<Typing>(&Typewriter::mytext))
        .Field("MySound", Inherited<Typing>(&Typewriter::MySound))
        .Field("start", Inherited<Typing>(&Typewriter::start))
        .Field("stop", Inherited<Typing>(&Typewriter::stop))
        .Method("Repeat", &Typing::Repeat)
        .Method("startTyping", &Typing::startTyping)
        .Routine("TypeText", &Typing::TypeText);
}

}  // namespace

// The one function here outside the unnamed namespace, so other files can reach the helpers only
// through it. A new mission class needs an entry in a helper or below.
void RegisterMissionClasses(engine::Registry& registry) {
    // Staged weapon unlocks, mission preparation and briefings.
    RegisterStagedUnlockMissions(registry);
    RegisterTargetRuleScripts(registry);
    RegisterHoldingRuleScripts(registry);
    RegisterCountdownPurchaseAndFortress(registry);
    RegisterMissionPreparation(registry);
    RegisterTypewriters(registry);

    // Timers, triggers, objectives and challenges.
    registry.Class<setTimerText>("setTimerText")
        .Field("GameplayTimerText", &setTimerText::GameplayTimerText)
        .Field("LevelCompleteTimerText", &setTimerText::LevelCompleteTimerText)
        .Field("LevelFailedTimerText", &setTimerText::LevelFailedTimerText)
        .Method("ShowMissionClearFailTimer", &setTimerText::ShowMissionClearFailTimer);
    // Both are static members, one value for the whole program rather than one per object. They
    // are therefore entered on the registry itself, by address, under the class name and a dot.
    registry.Static("setTimerText.instance", &setTimerText::instance);
    registry.Static("setTimerText.stop", &setTimerText::stop);
    registry.Class<TimeMission>("TimeMission")
        .Field("TimeMissionBool", &TimeMission::TimeMissionBool)
        .Field("MissionTimeInSec", &TimeMission::MissionTimeInSec);
    // LevelComplete and LevelFail are data members in this class and go in with Field, whereas
    // "LevelComplete" in the rule scripts is a method.
    registry.Class<CompleteFailTrigger>("CompleteFailTrigger")
        .Field("AdditionalCompletionGoal", &CompleteFailTrigger::AdditionalCompletionGoal)
        .Field("AdditionalKills", &CompleteFailTrigger::AdditionalKills)
        .Field("AdditionalLevelFailCriteria", &CompleteFailTrigger::AdditionalLevelFailCriteria)
        .Field("AdditionalFriendsKilled", &CompleteFailTrigger::AdditionalFriendsKilled)
        .Field("LevelComplete", &CompleteFailTrigger::LevelComplete)
        .Field("LevelFail", &CompleteFailTrigger::LevelFail)
        .Field("CompleteTag", &CompleteFailTrigger::CompleteTag)
        .Field("FailTag", &CompleteFailTrigger::FailTag);
    registry.Class<LevelCompleteTrigger>("LevelCompleteTrigger")
        .Field("Tag", &LevelCompleteTrigger::Tag)
        .Field("Tag22", &LevelCompleteTrigger::Tag22);
    // Nothing to set: all that LevelFailed does happens in Start, with a fixed lifetime.
    registry.Class<LevelFailed>("LevelFailed");
    registry.Class<LevelObjectiveSound>("LevelObjectiveSound").Field("Clip", &LevelObjectiveSound::Clip);

    using B = LevelArrangment_UI;
    // The value fields are the kill targets per kind; the matching counters are private and set to
    // 0 by Start. One target is named "HumanRpg_value", without the Ch_ prefix of the others. The
    // four slot lists are parallel, so index 2 in each belongs to the same row.
    registry.Class<B>("LevelArrangment_UI")
        .Field("ChallengesMenu", &B::ChallengesMenu)
        .Field("Challenges", &B::Challenges)
        .Field("ChallengesText", &B::ChallengesText)
        .Field("CompletedText", &B::CompletedText)
        .Field("StatusImage", &B::StatusImage)
        .Field("CompletedImage", &B::CompletedImage)
        .Field("InProgressImage", &B::InProgressImage)
        .Field("Ch_Human_value", &B::Ch_Human_value)
        .Field("Ch_Tank_value", &B::Ch_Tank_value)
        .Field("Ch_Heli_value", &B::Ch_Heli_value)
        .Field("Ch_Jet_value", &B::Ch_Jet_value)
        .Field("HumanRpg_value", &B::HumanRpg_value)
        .Method("UpdateChallenges", &B::UpdateChallenges);
    registry.Class<SetValueChallegesCom>("SetValueChallegesCom")
        .Method("Challenges", &SetValueChallegesCom::Challenges);
    registry.Class<SetMissionObjective>("SetMissionObjective")
        .Field("isObjectiveText", &SetMissionObjective::isObjectiveText)
        .Field("isClearMessage", &SetMissionObjective::isClearMessage)
        .Field("isFailedMessage", &SetMissionObjective::isFailedMessage);
    registry.Class<MissionObjectiveText>("MissionObjectiveText");
    registry.Class<MissionTexts>("MissionTexts")
        .Field("Mission", &MissionTexts::Mission)
        .Field("LevelName", &MissionTexts::LevelName)
        .Field("MissionObjective", &MissionTexts::MissionObjective)
        .Field("ClearMessage", &MissionTexts::ClearMessage)
        .Field("FailedMessage", &MissionTexts::FailedMessage)
        .Field("Challenges", &MissionTexts::Challenges);
    registry.Class<CampaignEnd>("CampaignEnd").Field("Notice", &CampaignEnd::Notice);
    // Completed is static, unlike Notice, so it goes through registry.Static under its qualified
    // name, as the setTimerText statics do.
    registry.Static("CampaignEnd.Completed", &CampaignEnd::Completed);
}

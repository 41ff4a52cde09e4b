#include "missions/mission_classes.h"

#include "core/menu.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/reflect/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "missions/complete_fail_trigger.h"
#include "missions/instructions_typing.h"
#include "missions/level1_manager.h"
#include "missions/level5_manager.h"
#include "missions/level_arrangment_ui.h"
#include "missions/level_complete_trigger.h"
#include "missions/level_failed.h"
#include "missions/level_objective_sound.h"
#include "missions/mission1_manager.h"
#include "missions/mission_objective_text.h"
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
    return static_cast<F T::*>(member);
}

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
    level5.Method("LevelComplete", &Level5Manager::LevelComplete)
        .Method("GameOver", &Level5Manager::GameOver);
}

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

void RegisterMissionClasses(engine::Registry& registry) {
    // Staged weapon unlocks, mission preparation and briefings.
    RegisterStagedUnlockMissions(registry);
    RegisterMissionPreparation(registry);
    RegisterTypewriters(registry);

    // Timers, triggers, objectives and challenges.
    registry.Class<setTimerText>("setTimerText")
        .Field("GameplayTimerText", &setTimerText::GameplayTimerText)
        .Field("LevelCompleteTimerText", &setTimerText::LevelCompleteTimerText)
        .Field("LevelFailedTimerText", &setTimerText::LevelFailedTimerText)
        .Method("ShowMissionClearFailTimer", &setTimerText::ShowMissionClearFailTimer);
    registry.Static("setTimerText.instance", &setTimerText::instance);
    registry.Static("setTimerText.stop", &setTimerText::stop);
    registry.Class<TimeMission>("TimeMission")
        .Field("TimeMissionBool", &TimeMission::TimeMissionBool)
        .Field("MissionTimeInSec", &TimeMission::MissionTimeInSec);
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
    registry.Class<LevelFailed>("LevelFailed");
    registry.Class<LevelObjectiveSound>("LevelObjectiveSound").Field("Clip", &LevelObjectiveSound::Clip);

    using B = LevelArrangment_UI;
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
}

#include "missions/mission_texts.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"

namespace keys = profile_keys;

// The profile holds this mission's texts when its name is this mission's: then the selection screen wrote
// them, or this behaviour did on an earlier play, and they are left as they are.
void MissionTexts::Awake() {
    ProfileStore profile(runtime().store());
    if (profile.GetString(keys::kLevelName) == LevelName) return;
    profile.SetInt(keys::kMissionSelected, Mission);
    profile.SetString(keys::kLevelName, LevelName);
    profile.SetString(keys::kLevelObjective, MissionObjective);
    profile.SetString(keys::kClearMessage, ClearMessage);
    profile.SetString(keys::kFailedMessage, FailedMessage);
    const int count = static_cast<int>(Challenges.size());
    profile.SetInt(keys::TotalChallenges(Mission), count);
    const int completed = profile.GetInt(keys::CompletedChallenges(Mission));
    for (int slot = 0; slot < count; ++slot) {
        profile.SetString(keys::Challenges(slot),
                          slot < completed ? kCompleted : Challenges[static_cast<size_t>(slot)]);
    }
}

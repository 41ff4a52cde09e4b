/*
 * Looks up a fixed line for the mission number stored in the profile and writes it to the text
 * component on the same object, again on each update.
 */
#include "missions/mission_objective_text.h"

#include <array>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

namespace {

// Order matters: the position is the mission number minus one, so mission 1 reads index 0 and
// mission 12 index 11.
constexpr std::array<std::string_view, 12> kObjectives = {
    "Mission one Objective",  "Mission two Objective", "Mission three Objective",  "Mission four Objective",
    "Mission five Objective", "Mission six Objective", "Mission seven Objective",  "Mission eight Objective",
    "Mission nine Objective", "Mission ten Objective", "Mission eleven Objective", "Mission twelve Objective",
};

}  // namespace

std::string_view MissionObjectiveText::TextFor(int missionSelected) {
    // Must precede the cast below, where 0 would become -1 and wrap to a huge index.
    if (missionSelected < 1 || missionSelected > static_cast<int>(kObjectives.size())) return {};
    return kObjectives[static_cast<size_t>(missionSelected - 1)];
}

void MissionObjectiveText::Update() {
    const std::string_view shown =
        TextFor(ProfileStore(runtime().store()).GetInt(profile_keys::kMissionSelected));
    if (shown.empty()) return;
    if (auto* label = gameObject().FindComponent<engine::Text>()) label->text = shown;
}

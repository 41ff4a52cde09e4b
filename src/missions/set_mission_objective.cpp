/*
 * Fills a label once, at start, from the mission texts kept in the profile. One of three flags
 * picks the text, and the two end messages also set a title elsewhere on their panel.
 */
#include "missions/set_mission_objective.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

namespace keys = profile_keys;

void SetMissionObjective::Start() {
    myText = gameObject().FindComponent<engine::Text>();
    ProfileStore profile(runtime().store());
    // A mission started without the selection screen keeps the text its scene gives the label.
    auto show = [&](std::string_view key) {
        const std::string text = profile.GetString(key);
        if (engine::Text* label = myText.get(); label && !text.empty()) label->text = text;
    };
    // Tested first and true by default, so an end-panel label must have it switched off to reach
    // the branches below.
    if (isObjectiveText) {
        show(keys::kLevelObjective);
    } else if (isClearMessage) {
        SetTitle(kClearTitle);
        show(keys::kClearMessage);
    } else if (isFailedMessage) {
        SetTitle(kFailedTitle);
        show(keys::kFailedMessage);
    }
}

void SetMissionObjective::SetTitle(const char* title) {
    // A label without a parent has no panel to title, so nothing is written.
    engine::Transform* parent = transform().parent();
    if (!parent || parent->childCount() == 0) return;
    if (auto* text = parent->GetChild(0).gameObject().FindComponent<engine::Text>()) text->text = title;
}

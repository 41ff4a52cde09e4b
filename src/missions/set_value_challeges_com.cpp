#include "missions/set_value_challeges_com.h"

#include <string>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

namespace keys = profile_keys;

void SetValueChallegesCom::Start() {
    myText = gameObject().FindComponent<engine::Text>();
}

void SetValueChallegesCom::Challenges() {
    // The label sits on an end panel that is usually hidden until the outcome, so it may not have started.
    if (!myText) myText = gameObject().FindComponent<engine::Text>();
    engine::Text* label = myText.get();
    if (!label) return;
    ProfileStore profile(runtime().store());
    const int mission = profile.GetInt(keys::kMissionSelected);
    label->text = std::to_string(profile.GetInt(keys::CompletedChallenges(mission))) + "/" +
                  std::to_string(profile.GetInt(keys::TotalChallenges(mission)));
}

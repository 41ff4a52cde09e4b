/*
 * Copies the mission name stored in the profile into the text component on its own object at
 * start; an empty name leaves the label alone.
 */
#include "frontend/set_level_name.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

void SetLevelName::Start() {
    myText = gameObject().FindComponent<engine::Text>();
    const std::string name = ProfileStore(runtime().store()).GetString(profile_keys::kLevelName);
    if (engine::Text* label = myText.get(); label && !name.empty()) label->text = name;
}

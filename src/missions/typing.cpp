#include "missions/typing.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

void Typing::Start() {
    // The label keeps its scene text; the objective is typed after it.
    Begin(ProfileStore(runtime().store()).GetString(profile_keys::kLevelObjective));
}

engine::Text* Typing::Label() const {
    return gameObject().FindComponent<engine::Text>();
}

/*
 * Copies kGameName into the text once at start; an object without a text is skipped.
 */
#include "frontend/loading_game_name.h"

#include "engine/object/game_object.h"
#include "engine/ui/text.h"

void LoadingGameName::Start() {
    if (engine::Text* label = gameObject().FindComponent<engine::Text>()) label->text = kGameName;
}

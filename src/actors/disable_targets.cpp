/*
 * Switches both marker groups together and relabels the button with the opposite action.
 */
#include "actors/disable_targets.h"

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

void ShowAll(const engine::Ref<engine::Image>& root, bool shown) {
    if (!root) return;
    for (engine::Image* image : root->gameObject().FindComponentsInChildren<engine::Image>(true))
        image->SetEnabled(shown);
}

}  // namespace

void DisableTargets::Click() {
    // The blue root alone decides for both groups, which keeps them in step; a missing one counts
    // as hidden, so the click shows.
    const bool show = !(TargetBlue && TargetBlue->enabled());
    ShowAll(TargetBlue, show);
    ShowAll(TargetRed, show);
    if (auto* label = gameObject().FindComponentInChildren<engine::Text>(true)) {
        label->text = show ? "Disable targets" : "Enable targets";
    }
}

/*
 * Lets one press of Escape close one panel when several are open. Each handler checks in its own
 * Update that no handler has closed a panel this frame and that its own panel is on top, then
 * hides it and records the frame.
 */
#include "frontend/escape_recieve_msg.h"

#include <algorithm>

#include "core/menu.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

Menu* Escape_RecieveMsg::Panel() const {
    return gameObject().FindComponent<Menu>();
}

// Panels later in the hierarchy are drawn over earlier ones, so the last open one is on top.
bool Escape_RecieveMsg::IsTopmostOpenPanel() const {
    const Escape_RecieveMsg* topmost = nullptr;
    for (const Escape_RecieveMsg* handler : runtime().world().FindObjectsOfType<Escape_RecieveMsg>()) {
        if (handler->Panel()) topmost = handler;
    }
    return topmost == this;
}

bool Escape_RecieveMsg::ClosedAPanelThisFrame(engine::Runtime& runtime) {
    const long long frame = runtime.clock().frameCount();
    // Inactive handlers count too, since one may have been switched off after closing its panel
    // this frame.
    const auto handlers = runtime.world().FindObjectsOfType<Escape_RecieveMsg>(/*includeInactive=*/true);
    return std::any_of(handlers.begin(), handlers.end(),
                       [&](const Escape_RecieveMsg* handler) { return handler->closedOnFrame_ == frame; });
}

void Escape_RecieveMsg::Update() {
    // Without the frame check, the panel below would become topmost and close on the same press.
    if (!runtime().input().GetKeyDown("Escape") || ClosedAPanelThisFrame(runtime())) return;
    Menu* panel = Panel();
    if (!panel || !panel->gameObject().activeInHierarchy() || !IsTopmostOpenPanel()) return;
    panel->Hide();
    closedOnFrame_ = runtime().clock().frameCount();
}

void Escape_RecieveMsg::EscapeIsClicked() {
    if (Menu* panel = Panel()) panel->Hide();
}

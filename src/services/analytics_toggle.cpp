/*
 * Keeps no state of its own: the label is redrawn from the profile when the control is enabled and
 * after each flip.
 */
#include "services/analytics_toggle.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

void AnalyticsToggle::OnEnable() {
    Refresh();
}

void AnalyticsToggle::Toggle() {
    ProfileStore profile(runtime().store());
    // 1 becomes 0; 0 or a stray 2 becomes 1.
    profile.SetInt(profile_keys::kAnalyticsOn, profile.GetInt(profile_keys::kAnalyticsOn) == 1 ? 0 : 1);
    Refresh();
}

void AnalyticsToggle::Refresh() {
    engine::Text* label = Label.get();
    if (!label) return;
    const bool on = ProfileStore(runtime().store()).GetInt(profile_keys::kAnalyticsOn) == 1;
    label->text = on ? "ANALYTICS ON" : "ANALYTICS OFF";
}

/*
 * Shows the rating request at start and polls a stored flag to hide it, so RateUs only has to
 * write the flag.
 */
#include "frontend/popups_script.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "frontend/outside_links.h"

namespace keys = profile_keys;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void PopupsScript::Start() {
    // Shown whatever the flag says; Update hides it again if the player has already rated.
    SetShown(Popsuppanel, true);
}

void PopupsScript::Update() {
    if (ProfileStore(runtime().store()).GetInt(keys::kPopsupmenu) > 0) SetShown(Popsuppanel, false);
}

void PopupsScript::DisablePopsuppanel() {
    // Zero keeps the test in Update false at the next start.
    ProfileStore(runtime().store()).SetInt(keys::kPopsupmenu, 0);
    SetShown(Popsuppanel, false);
}

void PopupsScript::RateUs() {
    ProfileStore(runtime().store()).SetInt(keys::kPopsupmenu, 1);
    OpenAddress(runtime(), GameStorePageAddress(runtime()));
}

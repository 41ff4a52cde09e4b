/*
 * Start hides the cracks and the screen effect and re-arms the shared flag; Scratch then reveals
 * them one hit at a time, with count as the next crack's index.
 */
#include "decor/glass_texture.h"

#include "core/game_manager.h"
#include "core/gamplaymanager.h"

void GlassTexture::Start() {
    const GameManager* manager = GameManager::instance.get();
    const gamplaymanager* menus = manager ? manager->Manager.get() : nullptr;
    if (menus && !menus->ScratchEffects.empty()) ScratchEffects = menus->ScratchEffects;
    once = true;
    if (engine::GameObject* effect = TvScreenEffect.get()) effect->SetActive(false);
    for (const auto& scratch : ScratchEffects) {
        if (engine::GameObject* shown = scratch.get()) shown->SetActive(false);
    }
}

void GlassTexture::Scratch() {
    // With Limit 3, hits one to three show cracks 0 to 2 and the fourth shows the effect. That hit
    // leaves count at 3, so a fifth shows crack 3 if there is one.
    if (count == Limit && once) {
        if (engine::GameObject* effect = TvScreenEffect.get()) effect->SetActive(true);
        once = false;
        return;
    }
    if (count >= static_cast<int>(ScratchEffects.size())) return;
    if (engine::GameObject* scratch = ScratchEffects[static_cast<size_t>(count)].get())
        scratch->SetActive(true);
    ++count;
}

#pragma once
// The front end's scenes from the real assets: the boot scenes, the menu and its screens, driven as a player
// drives them (taps on buttons, the back key) in a fresh headless runtime.
#include <map>
#include <string>

#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "frontend/menu_manger.h"
#include "frontend/tapto_continue.h"
#include "scenes/scene_fixture.h"

class FrontEndFixture : public SceneFixture {
  protected:
    FrontEndFixture() { Reset(); }

    /// Popup windows fade and slide in; a finger can press their buttons once they show.
    static constexpr float kSlideIn = 0.3f;
    ~FrontEndFixture() override { ResetFrontEndStatics(); }

    static void ResetFrontEndStatics() {
        TaptoContinue::async1.reset();
        MenuManger::async2.reset();
    }
    /// A fresh runtime whose browser links are only logged.
    void Reset() {
        ResetFrontEndStatics();
        OpenRuntime();
        runtime->platform().SetHeadless(true);
    }
    /// Opens the scene and runs its first frame, so every Start has run.
    void Enter(int buildIndex) {
        Open(buildIndex);
        Frames(1);
    }
    void TapKey(const std::string& key) {
        runtime->input().Push({engine::InputEvent::Kind::KeyDown, 0, {}, key});
        Frames(1);
        runtime->input().Push({engine::InputEvent::Kind::KeyUp, 0, {}, key});
        Frames(1);
    }
    int ActiveBuildIndex() const { return runtime->scenes().activeScene().index; }
    /// Every key of the profile with its value, to compare whole profiles.
    std::map<std::string, engine::StoreValue> ProfileEntries() const {
        std::map<std::string, engine::StoreValue> entries;
        for (const engine::StoreEntry& entry : runtime->store().Entries())
            entries[entry.key] = entry.value;
        return entries;
    }
    template <class T>
    T* ComponentAt(const std::string& path) const {
        engine::GameObject* object = At(path);
        return object ? object->FindComponent<T>() : nullptr;
    }
};

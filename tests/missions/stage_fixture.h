#pragma once
// A mission scene built in code for the staged missions, the mission preparation and the briefings: the
// mission manager, the in-mission menu handler with its play controls, briefing panel and a scope overlay,
// and helpers to place objects. Frames run headless at 60 per second.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "game_statics.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"

namespace missions_test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// The statics these classes read and write, back to how a fresh program has them.
inline void ResetStatics() {
    ResetGameStatics();
}

class StageFixture : public ::testing::Test {
  protected:
    StageFixture()
        : assets_(std::filesystem::temp_directory_path() /
                  ("valkoreth-stages-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(assets_);
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{11, assets_});
        RegisterGameClasses(runtime->registry());
        BuildMission();
    }
    ~StageFixture() override {
        runtime.reset();
        std::filesystem::remove_all(assets_);
        ResetStatics();
    }

    engine::GameObject& Create(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                               bool active = true) {
        engine::GameObject& object = runtime->CreateObject(name);
        object.transform().SetPosition(position);
        object.SetActive(active);
        return object;
    }
    /// A fresh runtime and mission scene, for tests that run several cases one after another.
    void Restart() {
        runtime.reset();
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{11, assets_});
        RegisterGameClasses(runtime->registry());
        BuildMission();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void Key(bool down, const std::string& name) {
        runtime->input().Push(engine::InputEvent{
            down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp, 0, {}, name});
    }
    /// A silent clip long enough that a source playing it is still playing when a test looks.
    static engine::AudioClip LongClip() {
        return engine::AudioClip::Create("hum", 1000, 1, std::vector<float>(60000, 0.0f));
    }
    /// An audio source that plays nothing by itself.
    engine::AudioSource& AddSource(engine::GameObject& object, bool withClip) {
        auto& source = object.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        if (withClip) source.clip = LongClip();
        return source;
    }

    GameManager* manager = nullptr;
    gamplaymanager* menus = nullptr;
    Menu* play = nullptr;
    Menu* briefing = nullptr;
    /// The machine gun's scope overlay, shown as a mission starts.
    engine::GameObject* scope = nullptr;
    std::unique_ptr<engine::Runtime> runtime;

  private:
    void BuildMission() {
        manager = &Create("GameManager").AddComponent<GameManager>();
        play = &Create("PlayControls").AddComponent<Menu>();
        briefing = &Create("Briefing", glm::vec3(0.0f), false).AddComponent<Menu>();
        scope = &Create("MiniGunScope");
        engine::GameObject& handler = Create("MenuHandler", glm::vec3(0.0f), false);
        menus = &handler.AddComponent<gamplaymanager>();
        menus->CurrentMenu = play;
        menus->gamplaymenu = play;
        menus->InstructionsMenu = briefing;
        menus->MiniGunScope = {scope};
        handler.SetActive(true);
        manager->gameplaymenu = play;
        manager->Manager = menus;
    }

    std::filesystem::path assets_;
    static inline int counter_ = 0;
};

}  // namespace missions_test

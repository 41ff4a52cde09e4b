#pragma once
// A fresh headless runtime with every game class registered and an empty catalogue, for the hangar, the
// store, the offers and the tour built in code: objects, labels, panels and buttons made on demand.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/class_catalogue.h"
#include "core/menu.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace frontend_test {

class ProgressionFixture : public ::testing::Test {
  protected:
    ProgressionFixture()
        : assets_(
              std::filesystem::temp_directory_path() /
              ("valkoreth-progression-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(assets_);
        Restart();
    }
    ~ProgressionFixture() override {
        runtime.reset();
        std::filesystem::remove_all(assets_);
    }

    /// A fresh runtime with an empty profile, for tests that run several cases one after another.
    void Restart() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
    }
    engine::GameObject& Create(const std::string& name, bool active = true,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = runtime->CreateObject(name, parent ? &parent->transform() : nullptr);
        object.SetActive(active);
        return object;
    }
    engine::Text& Label(const std::string& name, engine::GameObject* parent = nullptr) {
        return Create(name, true, parent).AddComponent<engine::Text>();
    }
    /// A panel that starts hidden.
    Menu& Panel(const std::string& name) { return Create(name, false).AddComponent<Menu>(); }
    engine::GameObject& ButtonObject(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Create(name, true, parent);
        object.AddComponent<engine::Button>();
        return object;
    }
    static bool Click(engine::GameObject& object) {
        engine::Button* button = object.FindComponent<engine::Button>();
        return button && button->SimulateClick();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(1.0f / 60.0f);
    }
    ProfileStore profile() { return ProfileStore(runtime->store()); }
    void SetWallets(int coins, int cash) {
        profile().SetInt("Coins", coins);
        profile().SetInt("Money", cash);
    }
    int Coins() { return profile().GetInt("Coins"); }
    int Cash() { return profile().GetInt("Money"); }

    std::unique_ptr<engine::Runtime> runtime;

  private:
    std::filesystem::path assets_;
    static inline int counter_ = 0;
};

}  // namespace frontend_test

#pragma once
// The game's own scenes from the real assets folder, loaded into a fresh headless runtime with every game
// class registered: frames run at 60 a second, warnings and errors of the log are kept, and the statics a
// mission touches are put back as a fresh program has them.
#include <gtest/gtest.h>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "actors/enemy_ai.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "game_statics.h"
#include "missions/set_timer_text.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_launcher.h"

inline void ResetMissionStatics() {
    ResetGameStatics();
    // Not a registered static: a load of the runtime the test tears down.
    gamplaymanager::async1.reset();
}

/// Keeps the log's errors, whatever pattern the logger formats with.
class ErrorSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::string Errors() {
        std::lock_guard<std::mutex> lock(mutex_);
        return errors_;
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        if (message.level >= spdlog::level::err) {
            errors_.append(message.payload.data(), message.payload.size());
            errors_ += '\n';
        }
    }
    void flush_() override {}

  private:
    std::string errors_;
};

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        ResetMissionStatics();
        RestartLog();
        OpenRuntime();
    }
    ~SceneFixture() override {
        CloseRuntime();
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), log_), sinks.end());
        ResetMissionStatics();
    }

    /// Leaves the scene the way a scene load does, with its hooks, and then drops the runtime; what the
    /// scene's objects do on the way out happens while the runtime is whole.
    void CloseRuntime() {
        if (!runtime) return;
        runtime->world().DestroyScene(runtime->world().currentScene());
        runtime.reset();
    }
    static std::filesystem::path GameAssets() {
        return std::filesystem::path(VALKORETH_SOURCE_DIR) / "assets";
    }
    void OpenRuntime(const std::filesystem::path& assets = GameAssets()) {
        CloseRuntime();
        ResetMissionStatics();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{1, assets});
        RegisterGameClasses(runtime->registry());
        EXPECT_EQ(runtime->scenes().LoadCatalogue(), "");
    }

    /// Loads a catalogue scene by build index, switching at once.
    void Open(int buildIndex) {
        const engine::SceneEntry* entry = runtime->scenes().FindScene(buildIndex);
        ASSERT_NE(entry, nullptr) << "no scene at build index " << buildIndex;
        engine::LoadError error;
        ASSERT_TRUE(runtime->scenes().LoadScene(*entry, error, true)) << error.ToString();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(1.0f / 60.0f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Runs frames until `done` holds or `limitSeconds` of frames have passed; true when it held.
    template <class Condition>
    bool RunUntil(Condition done, float limitSeconds) {
        for (int i = 0; i < static_cast<int>(limitSeconds * 60.0f); ++i) {
            if (done()) return true;
            runtime->Frame(1.0f / 60.0f);
        }
        return done();
    }

    engine::GameObject* At(const std::string& path) const { return runtime->world().FindByPath(path); }
    bool Shown(const std::string& path) const {
        const engine::GameObject* object = At(path);
        return object && object->activeInHierarchy();
    }
    /// Taps a button the way a finger does; false when no finger could (hidden, covered or disabled).
    bool Press(const std::string& path) {
        engine::GameObject* object = At(path);
        engine::Button* button = object ? object->FindComponent<engine::Button>() : nullptr;
        return button && button->SimulateClick();
    }
    ProfileStore profile() { return ProfileStore(runtime->store()); }

    /// Waits out a mission's intro flight and pages through its briefing the way a player does, then
    /// continues into play.
    void ReadBriefingAndContinue() {
        const std::string briefing = "/Mission/Menus/Briefing";
        const std::string next = briefing + "/Window/Next";
        const std::string proceed = briefing + "/Window/Continue";
        const std::string playControls = "/Mission/Menus/PlayControls";
        ASSERT_TRUE(RunUntil([&] { return Shown(briefing); }, 15.0f))
            << "the intro flight never showed the briefing";
        EXPECT_FALSE(Shown(playControls));
        const bool reachedContinue = RunUntil(
            [&] {
                if (Shown(next)) Press(next);
                return Shown(proceed);
            },
            90.0f);
        ASSERT_TRUE(reachedContinue) << "the briefing never offered to continue";
        ASSERT_TRUE(Press(proceed));
        ASSERT_TRUE(RunUntil([&] { return Shown(playControls); }, 15.0f))
            << "the drone was never handed back";
        EXPECT_FALSE(Shown(briefing));
        EXPECT_TRUE(GameManager::StartMission);
        EXPECT_FALSE(setTimerText::stop);
    }

    /// Forgets what the log said so far.
    void RestartLog() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), log_), sinks.end());
        log_ = std::make_shared<ErrorSink>();
        sinks.push_back(log_);
    }
    /// The log's errors since it was (re)started, one per line.
    std::string ErrorsInLog() const { return log_->Errors(); }

    std::unique_ptr<engine::Runtime> runtime;

  private:
    std::shared_ptr<ErrorSink> log_;
};

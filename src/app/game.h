#pragma once
// The program: sets up the runtime from the command line, loads the first scene and runs the frame loop with
// the automation script, until a quit, a frame or time limit, or the window closing.
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_options.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "services/outside_services.h"

namespace engine {
class Display;
class Runtime;
}  // namespace engine
class Autopilot;
class DesktopWindow;

class Game {
  public:
    explicit Game(GameOptions options);
    ~Game();
    /// Runs to the end; returns the exit status: 0 normal, 1 the run ended but a state dump, a screenshot or
    /// the profile could not be written, 2 bad arguments or script, 3 a scene does not load.
    int Run();

  private:
    int Setup();
    int ReadScript();
    int OpenDisplay();
    int OpenProfile();
    int LoadFirstScene();
    bool ShouldStop() const;
    float NextFrameSeconds();
    void Render();
    std::string SaveScreenshot(const std::filesystem::path& file);
    int Finish();

    GameOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::Runtime> runtime_;
    // The built-in pilot of --autoplay; empty otherwise.
    std::unique_ptr<Autopilot> autopilot_;
    // Focus-loss pause and the kept window settings; only with a real window.
    std::unique_ptr<DesktopWindow> desktopWindow_;
    // This run's outside services: the game's local stand-ins, the analytics log in the data folder.
    OutsideServices services_;
    bool renderedThisFrame_ = false;
    double lastFrameStart_ = 0.0;
    std::vector<ScriptCommand> script_;
    std::unique_ptr<ScriptRunner> scriptRunner_;
};

/// The given folder, or the one beside the binary, or the installed one (share/valkoreth/assets beside its
/// bin/), or the source tree's.
std::filesystem::path FindAssets(const GameOptions& options, const std::filesystem::path& executable);

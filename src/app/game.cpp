/*
 * Carries one run from its options to its exit status. Setup prepares the data folder, log,
 * script, display, runtime, profile and first scene, and the first failure among them becomes the
 * exit status. Each turn of the loop in Run then polls events, runs due script commands, lets the
 * autopilot act, advances the runtime by one frame and, with a real window, draws it. Once the
 * loop ends, Finish writes the requested files and waits for the profile.
 */
#include "app/game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "app/autopilot.h"
#include "app/class_catalogue.h"
#include "app/desktop_window.h"
#include "app/quit_signals.h"
#include "app/state_dump.h"
#include "core/game_settings.h"
#include "core/quality_choice.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/base/log.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_system.h"

namespace {

// Also returned when the data folder, log, display, renderer or profile cannot be used, not just
// for a wrong option.
constexpr int kExitBadArguments = 2;
constexpr int kExitSceneFailed = 3;

// A variable that is set but empty counts as missing. With only HOME set to /home/player the
// result is /home/player/.local/share/valkoreth; with neither variable, a folder under the current
// one is used.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "valkoreth";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "valkoreth";
    }
    return std::filesystem::current_path() / "valkoreth-data";
}

constexpr int kExitUnsaved = 1;
// 8 shifted left by 20 bits is 8,388,608 bytes; a script of exactly that size is still accepted.
constexpr size_t kMaxScriptBytes = 8u << 20;

// The script file must be a plain file that reads to its end: a folder or /proc/self/mem would otherwise read
// as an empty script.
std::string ReadScriptText(const std::filesystem::path& file, std::string& text) {
    // Passing an error code keeps the test from throwing; a path that cannot be examined simply
    // counts as not a regular file.
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) return "is not a readable file";
    // stdio, unlike a stream, tells a read error (EIO from /proc/self/mem) from the end of the file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return "cannot be opened";
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        text.append(buffer, got);
        // Tested after each chunk, so the text never grows more than 4096 bytes past the limit,
        // however long the file is.
        if (text.size() > kMaxScriptBytes) return "is larger than 8 MiB";
    }
    if (std::ferror(in.get())) return "cannot be read to its end";
    return {};
}

}  // namespace

std::filesystem::path FindAssets(const GameOptions& options, const std::filesystem::path& executable) {
    // A folder given on the command line is taken as it is, without looking for a catalogue in it.
    if (options.assets) return *options.assets;
    const std::filesystem::path folder = executable.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / "assets", folder / VALKORETH_ASSETS_FROM_BINARY}) {
        // The catalogue file must be there, so a folder that merely has the right name is passed
        // over and the next candidate is tried.
        if (std::filesystem::exists(candidate / "scenes" / "catalogue.json"))
            return candidate.lexically_normal();
    }
    return VALKORETH_SOURCE_ASSETS;
}

Game::Game(GameOptions options) : options_(std::move(options)) {}
Game::~Game() {
    // The global pointer refers to a member that is about to be destroyed. It is cleared only if
    // it still points to this game's services, so another installed object stays in place.
    if (OutsideServices::installed == &services_) OutsideServices::installed = nullptr;
}

// The order of the steps matters, since later ones use what earlier ones made. Returns 0 on
// success, otherwise the exit status for Run to hand back, with the reason already printed to
// stderr.
int Game::Setup() {
    dataDir_ = options_.dataDir ? *options_.dataDir : DefaultDataDir();
    std::error_code code;
    std::filesystem::create_directories(dataDir_, code);
    if (code || !std::filesystem::is_directory(dataDir_)) {
        std::cerr << "valkoreth: cannot create the data directory " << dataDir_ << ": " << code.message()
                  << "\n";
        return kExitBadArguments;
    }
    if (const std::string error = engine::AddLogFile(dataDir_); !error.empty()) {
        std::cerr << "valkoreth: cannot write the log in " << dataDir_ << ": " << error << "\n";
        return kExitBadArguments;
    }
    // The script comes before the display because OpenDisplay searches its commands for
    // screenshots to decide whether a headless run needs a surface.
    if (const int status = ReadScript(); status != 0) return status;
    if (const int status = OpenDisplay(); status != 0) return status;

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed =
        options_.seed ? *options_.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The link names the binary's real place, wherever it was installed and whichever folder it runs from.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", code);
    runtimeOptions.assets = FindAssets(options_, executable);
    spdlog::info("assets from {}", runtimeOptions.assets.string());
    runtime_ = std::make_unique<engine::Runtime>(runtimeOptions);
    RegisterGameClasses(runtime_->registry());
    runtime_->platform().SetHeadless(options_.headless);
    runtime_->platform().SetApplicationIdentifier(LoadGameSettings(*runtime_).applicationIdentifier);
    runtime_->audio().UseBackend(engine::CreateAudioBackend(options_.headless));
    // Without a display there is no drawable to measure, so input works with the requested size,
    // 1280 by 720 by default.
    runtime_->input().SetScreenSize(display_ ? display_->drawableSize()
                                             : glm::ivec2(options_.width, options_.height));
    if (options_.autoplay) autopilot_ = std::make_unique<Autopilot>(*runtime_);
    // Moves the commands out of script_, so whatever needs to look at them must run earlier, as
    // OpenDisplay does. The callback captures this game, which owns the runner.
    scriptRunner_ = std::make_unique<ScriptRunner>(
        *runtime_, std::move(script_),
        [this](const std::filesystem::path& file) { return SaveScreenshot(file); });
    // A headless run with screenshots has a display too and so gets a renderer. Without one the
    // renderer stays null, which SaveScreenshot checks.
    if (display_) {
        std::string error;
        std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(*runtime_, &error);
        if (!renderer) {
            std::cerr << "valkoreth: cannot draw on this display: " << error << "\n";
            return kExitBadArguments;
        }
        runtime_->SetRenderer(std::move(renderer));
    }
    // Must come before DesktopWindow::Restore, which reads the kept size and fullscreen state from
    // this store.
    if (const int status = OpenProfile(); status != 0) return status;
    RestoreChosenQuality(*runtime_);
    // The headless test is needed as well, because an offscreen surface also sets display_ but has
    // no window settings to restore or keep.
    if (display_ && !options_.headless) {
        desktopWindow_ = std::make_unique<DesktopWindow>(WindowControls::Of(*display_), *runtime_);
        desktopWindow_->Restore(options_.sizeGiven);
    }
    services_.dataFolder = dataDir_;
    // Installed before the first scene loads, and with the data folder already filled in, so code
    // that runs during the load can find it.
    OutsideServices::installed = &services_;
    return LoadFirstScene();
}

int Game::ReadScript() {
    if (!options_.script) return 0;
    std::string text;
    if (const std::string error = ReadScriptText(*options_.script, text); !error.empty()) {
        std::cerr << "valkoreth: cannot read the script " << *options_.script << ": it " << error << "\n";
        return kExitBadArguments;
    }
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.error.empty()) {
        std::cerr << "valkoreth: " << options_.script->string() << ": " << parsed.error << "\n";
        return kExitBadArguments;
    }
    script_ = std::move(parsed.commands);
    return 0;
}

// A window unless headless; headless runs get an offscreen surface only when they are to take screenshots.
int Game::OpenDisplay() {
    // Either --screenshot or a single screenshot command anywhere in the script is enough to need
    // a surface.
    const bool screenshots = options_.screenshot.has_value() ||
                             std::any_of(script_.begin(), script_.end(), [](const ScriptCommand& c) {
                                 return c.kind == ScriptCommand::Kind::Screenshot;
                             });
    if (options_.headless && !screenshots) return 0;
    // Asking SDL for a window without a display only adds its own noise to the one line the player needs.
    const auto isSet = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    // One of the two variables is enough, and an empty one counts as unset.
    if (!options_.headless && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        std::cerr
            << "valkoreth: no display is available; run with --headless, or under xvfb-run for a window\n";
        return kExitBadArguments;
    }
    engine::DisplayOptions displayOptions;
    displayOptions.size = {options_.width, options_.height};
    displayOptions.headless = options_.headless;
    std::string error;
    display_ = engine::Display::Create(displayOptions, &error);
    if (!display_) {
        std::cerr << "valkoreth: " << error << "\n";
        return kExitBadArguments;
    }
    return 0;
}

int Game::OpenProfile() {
    const std::filesystem::path file = options_.profile ? *options_.profile : dataDir_ / "profile.sqlite3";
    engine::StoreOpenResult opened = engine::KeyValueStore::Open(file);
    if (!opened) {
        std::cerr << "valkoreth: " << opened.error.message << "\n";
        return kExitBadArguments;
    }
    // A notice does not stop the run: the store did open, so the message only goes to the log.
    if (const auto& notice = opened.store->RecoveryNotice()) spdlog::warn("{}", *notice);
    runtime_->UseStore(std::move(opened.store));
    return 0;
}

int Game::LoadFirstScene() {
    engine::Scenes& scenes = runtime_->scenes();
    if (const std::string error = scenes.LoadCatalogue(); !error.empty()) {
        std::cerr << "valkoreth: " << error << "\n";
        return kExitSceneFailed;
    }
    // Without --scene the text "0" goes through the same lookup as a scene typed by the player.
    const std::string first = options_.scene.value_or("0");
    const engine::SceneEntry* entry = scenes.FindSceneByText(first);
    if (!entry) {
        std::cerr << "valkoreth: scene '" << first << "' does not load: the catalogue has no such scene\n";
        return kExitSceneFailed;
    }
    engine::LoadError error;
    if (!scenes.LoadScene(*entry, error, /*switchNow=*/true)) {
        std::cerr << "valkoreth: scene '" << entry->name << "' does not load: " << error.ToString() << "\n";
        return kExitSceneFailed;
    }
    spdlog::info("started at scene {} ({})", entry->index, entry->name);
    return 0;
}

// Tested before each frame, so a reason to stop that arose during setup ends the run before its
// first frame.
bool Game::ShouldStop() const {
    const engine::Clock& clock = runtime_->clock();
    if (scriptRunner_->isQuitRequested() || runtime_->platform().isQuitRequested()) return true;
    // The handler only leaves a number behind; acting on it here lets the run end through Finish,
    // with the profile saved.
    if (const int signal = CaughtQuitSignal()) {
        spdlog::info("quitting on signal {}", signal);
        return true;
    }
    // The limit is reached, not passed: --frames 300 stops as soon as the clock counts 300 frames.
    if (options_.frames && clock.frameCount() >= *options_.frames) return true;
    if (options_.seconds && clock.preciseUnscaledTime() >= *options_.seconds) return true;
    return false;
}

int Game::Run() {
    // Installed ahead of Setup, so a signal during loading is remembered and ends the loop at its
    // first test.
    CatchQuitSignals();
    if (const int status = Setup(); status != 0) return status;
    while (!ShouldStop()) {
        // A false result breaks out of the loop rather than returning, so Finish still runs.
        if (display_ && !display_->PollEvents(runtime_->input())) break;
        // Follows the polling directly, so a focus loss found there pauses the mission before this
        // frame advances it.
        if (desktopWindow_) desktopWindow_->AfterEvents();
        scriptRunner_->RunDueCommands();
        // A quit asked for by a command just run takes effect here, without one more frame.
        if (scriptRunner_->isQuitRequested()) break;
        // The pilot acts on what the last frame left, after the script's own input of this frame.
        if (autopilot_) autopilot_->Step();
        // Cleared only after the script's commands, so a screenshot they take reuses the last
        // frame's picture if it was already drawn.
        renderedThisFrame_ = false;
        runtime_->Frame(NextFrameSeconds());
        // Headless runs skip drawing here; their frames are drawn only when SaveScreenshot asks
        // for one.
        if (display_ && !options_.headless) {
            Render();
            display_->SwapBuffers();
        }
    }
    return Finish();
}

// Everything asked to be written is tried even when an earlier write fails, the profile last of all.
int Game::Finish() {
    bool written = !scriptRunner_->hasFailedWrites();
    if (options_.screenshot) {
        if (const std::string error = SaveScreenshot(*options_.screenshot); !error.empty()) {
            spdlog::error("{}", error);
            written = false;
        }
    }
    if (options_.dumpState) {
        if (const std::string error = WriteStateFile(*runtime_, *options_.dumpState); !error.empty()) {
            spdlog::error("{}", error);
            written = false;
        }
    }
    if (!runtime_->store().WaitUntilSaved()) {
        spdlog::error("some of the profile could not be saved");
        written = false;
    }
    return written ? 0 : kExitUnsaved;
}

// Headless frames last exactly --fixed-dt, so a run is a function of its seed and inputs.
float Game::NextFrameSeconds() {
    if (options_.headless) return options_.fixedDt;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // A start time of 0 means no frame has run yet, so the first one lasts fixedDt. Later, starts
    // at 10.000 and 10.020 give 0.020 seconds. The subtraction is done in double because a float
    // near 100,000 seconds moves in steps of about 0.008.
    const double elapsed = lastFrameStart_ == 0.0 ? options_.fixedDt : now - lastFrameStart_;
    lastFrameStart_ = now;
    return static_cast<float>(elapsed);
}

void Game::Render() {
    engine::Renderer* renderer = runtime_->renderer();
    // Draws at most once per frame, so several screenshots of the same frame share one picture.
    if (!renderer || renderedThisFrame_) return;
    // Asked for anew at each drawing, since the window may have been resized; input, UI and
    // renderer all get this same size.
    const glm::ivec2 size = display_->drawableSize();
    runtime_->input().SetScreenSize(size);
    engine::UiBatch batch;
    runtime_->ui().FillBatch(batch, size);
    renderer->Render(size, &batch);
    renderedThisFrame_ = true;
}

std::string Game::SaveScreenshot(const std::filesystem::path& file) {
    if (!runtime_->renderer()) return "no screenshot " + file.string() + ": nothing renders in this run";
    // Does nothing if the frame is already drawn; in a headless run this is what draws it.
    Render();
    std::string error;
    if (!runtime_->renderer()->SaveScreenshot(file, &error)) {
        return "cannot write the screenshot " + file.string() + ": " + error;
    }
    return {};
}

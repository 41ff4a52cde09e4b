#include "app/game.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <variant>

#include <spdlog/spdlog.h>

#include "app/autopilot.h"
#include "app/class_catalogue.h"
#include "app/state_dump.h"
#include "core/game_settings.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/base/log.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kExitBadArguments = 2;
constexpr int kExitSceneFailed = 3;

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "valkoreth";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "valkoreth";
    }
    return std::filesystem::current_path() / "valkoreth-data";
}

// Script values are JSON where they parse as JSON, and otherwise plain text (`set /Label Text.text Hello`).
nlohmann::json ScriptValue(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? nlohmann::json(text) : value;
}

engine::Component* FindComponentByClass(engine::GameObject& object, std::string_view className) {
    for (const auto& component : object.components()) {
        for (const engine::ClassInfo* type = component->classInfo(); type; type = type->base) {
            if (type->name == className) return component.get();
        }
    }
    return nullptr;
}

}  // namespace

std::filesystem::path FindAssets(const GameOptions& options, const std::filesystem::path& executable) {
    if (options.assets) return *options.assets;
    const std::filesystem::path beside = executable.parent_path() / "assets";
    if (std::filesystem::exists(beside / "scenes" / "catalogue.json")) return beside;
    return VALKORETH_SOURCE_ASSETS;
}

Game::Game(GameOptions options) : options_(std::move(options)) {}
Game::~Game() = default;

int Game::Setup() {
    dataDir_ = options_.dataDir ? *options_.dataDir : DefaultDataDir();
    std::error_code code;
    std::filesystem::create_directories(dataDir_, code);
    if (code || !std::filesystem::is_directory(dataDir_)) {
        std::cerr << "valkoreth: cannot create the data directory " << dataDir_ << ": " << code.message() << "\n";
        return kExitBadArguments;
    }
    if (const std::string error = engine::AddLogFile(dataDir_); !error.empty()) {
        std::cerr << "valkoreth: cannot write the log in " << dataDir_ << ": " << error << "\n";
        return kExitBadArguments;
    }
    if (options_.script) {
        std::ifstream in(*options_.script);
        if (!in) {
            std::cerr << "valkoreth: cannot read the script " << *options_.script << "\n";
            return kExitBadArguments;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScriptParseResult parsed = ParseScript(text.str());
        if (!parsed.error.empty()) {
            std::cerr << "valkoreth: " << options_.script->string() << ": " << parsed.error << "\n";
            return kExitBadArguments;
        }
        script_ = std::move(parsed.commands);
    }
    if (const int status = OpenDisplay(); status != 0) return status;

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options_.seed ? *options_.seed
                                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    runtimeOptions.assets = FindAssets(options_, std::filesystem::path("/proc/self/exe").lexically_normal());
    runtime_ = std::make_unique<engine::Runtime>(runtimeOptions);
    RegisterGameClasses(runtime_->registry());
    runtime_->platform().SetHeadless(options_.headless);
    runtime_->platform().SetApplicationIdentifier(LoadGameSettings(*runtime_).applicationIdentifier);
    runtime_->audio().UseBackend(engine::CreateAudioBackend(options_.headless));
    runtime_->input().SetScreenSize(display_ ? display_->drawableSize() : glm::ivec2(options_.width, options_.height));
    if (options_.autoplay) autopilot_ = std::make_unique<Autopilot>(*runtime_);
    if (display_) {
        std::string error;
        std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(*runtime_, &error);
        if (!renderer) {
            std::cerr << "valkoreth: cannot draw on this display: " << error << "\n";
            return kExitBadArguments;
        }
        runtime_->SetRenderer(std::move(renderer));
    }
    if (const int status = OpenProfile(); status != 0) return status;
    return LoadFirstScene();
}

// A window unless headless; headless runs get an offscreen surface only when they are to take screenshots.
int Game::OpenDisplay() {
    const bool screenshots = options_.screenshot.has_value() ||
                             std::any_of(script_.begin(), script_.end(), [](const ScriptCommand& c) {
                                 return c.kind == ScriptCommand::Kind::Screenshot;
                             });
    if (options_.headless && !screenshots) return 0;
    // Asking SDL for a window without a display only adds its own noise to the one line the player needs.
    const auto isSet = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!options_.headless && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        std::cerr << "valkoreth: no display is available; run with --headless, or under xvfb-run for a window\n";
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

bool Game::ShouldStop() const {
    const engine::Clock& clock = runtime_->clock();
    if (quitRequested_ || runtime_->platform().isQuitRequested()) return true;
    if (options_.frames && clock.frameCount() >= *options_.frames) return true;
    if (options_.seconds && clock.preciseUnscaledTime() >= *options_.seconds) return true;
    return false;
}

int Game::Run() {
    if (const int status = Setup(); status != 0) return status;
    while (!ShouldStop()) {
        if (display_ && !display_->PollEvents(runtime_->input())) break;
        RunScriptCommands();
        if (quitRequested_) break;
        // The pilot acts on what the last frame left, after the script's own input of this frame.
        if (autopilot_) autopilot_->Step();
        renderedThisFrame_ = false;
        runtime_->Frame(NextFrameSeconds());
        if (display_ && !options_.headless) {
            Render();
            display_->SwapBuffers();
        }
    }
    if (options_.screenshot) SaveScreenshot(*options_.screenshot);
    if (options_.dumpState) WriteState(*options_.dumpState);
    if (!runtime_->store().WaitUntilSaved()) spdlog::error("some of the profile could not be saved");
    return 0;
}

// Headless frames last exactly --fixed-dt, so a run is a function of its seed and inputs.
float Game::NextFrameSeconds() {
    if (options_.headless) return options_.fixedDt;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double elapsed = lastFrameStart_ == 0.0 ? options_.fixedDt : now - lastFrameStart_;
    lastFrameStart_ = now;
    return static_cast<float>(elapsed);
}

void Game::Render() {
    engine::Renderer* renderer = runtime_->renderer();
    if (!renderer || renderedThisFrame_) return;
    const glm::ivec2 size = display_->drawableSize();
    runtime_->input().SetScreenSize(size);
    engine::UiBatch batch;
    runtime_->ui().FillBatch(batch, size);
    renderer->Render(size, &batch);
    renderedThisFrame_ = true;
}

bool Game::SaveScreenshot(const std::filesystem::path& file) {
    if (!runtime_->renderer()) {
        spdlog::error("no screenshot {}: nothing renders in this run", file.string());
        return false;
    }
    Render();
    std::string error;
    if (!runtime_->renderer()->SaveScreenshot(file, &error)) {
        spdlog::error("cannot write the screenshot {}: {}", file.string(), error);
        return false;
    }
    return true;
}

void Game::RunScriptCommands() {
    const double now = runtime_->clock().preciseUnscaledTime();
    while (nextCommand_ < script_.size() && script_[nextCommand_].time <= now + 1e-9) {
        RunScriptCommand(script_[nextCommand_++]);
        if (quitRequested_) return;
    }
}

void Game::RunScriptCommand(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    using Event = engine::InputEvent;
    engine::Input& input = runtime_->input();
    auto fail = [&](const std::string& message) { spdlog::error("script line {}: {}", command.line, message); };
    auto touchKind = [](const std::string& action) {
        return action == "down" ? Event::Kind::TouchDown : action == "up" ? Event::Kind::TouchUp : Event::Kind::TouchMove;
    };
    auto mouseKind = [](const std::string& action) {
        return action == "down" ? Event::Kind::MouseDown : action == "up" ? Event::Kind::MouseUp : Event::Kind::MouseMove;
    };
    switch (command.kind) {
        case Kind::Tap:
            input.Push(Event{Event::Kind::TouchDown, 0, command.position, {}});
            input.Push(Event{Event::Kind::TouchUp, 0, command.position, {}});
            return;
        case Kind::Touch: input.Push(Event{touchKind(command.action), command.id, command.position, {}}); return;
        case Kind::Mouse: input.Push(Event{mouseKind(command.action), command.id, command.position, {}}); return;
        case Kind::Key:
            input.Push(Event{command.action == "down" ? Event::Kind::KeyDown : Event::Kind::KeyUp, 0, {}, command.path});
            return;
        case Kind::Press:
        case Kind::Hold:
        case Kind::Release: {
            engine::GameObject* object = runtime_->world().FindByPath(command.path);
            engine::Button* button = object ? object->FindComponent<engine::Button>() : nullptr;
            if (!button) return fail("no button at " + command.path);
            const bool done = command.kind == Kind::Press  ? button->SimulateClick()
                              : command.kind == Kind::Hold ? button->SimulatePress()
                                                           : button->SimulateRelease();
            if (!done) fail("the button at " + command.path + " is hidden or not interactable");
            return;
        }
        case Kind::Call:
        case Kind::Set: {
            engine::GameObject* object = runtime_->world().FindByPath(command.path);
            if (!object) return fail("no object at " + command.path);
            const size_t dot = command.member.find('.');
            const std::string className = command.member.substr(0, dot);
            const std::string memberName = command.member.substr(dot + 1);
            engine::Component* component = FindComponentByClass(*object, className);
            if (!component) return fail(command.path + " has no " + className);
            engine::DecodeContext context(*runtime_);
            context.self = object;
            const nlohmann::json value = command.hasValue ? ScriptValue(command.value) : nlohmann::json();
            if (command.kind == Kind::Set) {
                const engine::FieldInfo* field = component->classInfo()->FindField(memberName);
                if (!field) return fail(className + " has no field " + memberName);
                if (!field->decode(component, value, context)) return fail(command.member + ": " + context.error);
                return;
            }
            const engine::MethodInfo* method = component->classInfo()->FindMethod(memberName);
            auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
            if (!method || !behaviour) return fail(className + " has no method " + memberName);
            if (method->takesArgument != command.hasValue) {
                return fail(command.member + (method->takesArgument ? " takes an argument" : " takes no argument"));
            }
            if (!method->callWithData(*behaviour, value, context)) return fail(command.member + ": " + context.error);
            return;
        }
        case Kind::Static: {
            const engine::StaticInfo* info = runtime_->registry().FindStatic(command.member);
            if (!info) return fail("no static " + command.member);
            engine::DecodeContext context(*runtime_);
            if (!info->decode(ScriptValue(command.value), context)) return fail(command.member + ": " + context.error);
            return;
        }
        case Kind::Load: {
            const engine::SceneEntry* entry = runtime_->scenes().FindSceneByText(command.path);
            if (!entry) return fail("no scene " + command.path);
            engine::LoadError error;
            if (!runtime_->scenes().LoadScene(*entry, error)) fail("scene does not load: " + error.ToString());
            return;
        }
        case Kind::Screenshot: SaveScreenshot(command.path); return;
        case Kind::Dump: WriteState(command.path); return;
        case Kind::Quit: quitRequested_ = true; return;
    }
}

void Game::WriteState(const std::filesystem::path& file) {
    nlohmann::json profile = nlohmann::json::object();
    for (const engine::StoreEntry& entry : runtime_->store().Entries()) {
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, entry.value);
        profile[entry.key] = {{"type", std::string(entry.TypeName())}, {"value", value}};
    }
    const nlohmann::json state = DumpState(*runtime_, profile);
    std::ofstream out(file);
    out << state.dump(2) << "\n";
    if (!out) spdlog::error("cannot write the state to {}", file.string());
}

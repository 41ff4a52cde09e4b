#include "app/game.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <variant>

#include <spdlog/spdlog.h>

#include "app/class_catalogue.h"
#include "app/state_dump.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"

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
    if (!options_.headless) {
        std::cerr << "valkoreth: no display is available; run with --headless, or under xvfb-run for a window\n";
        return kExitBadArguments;
    }

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options_.seed ? *options_.seed
                                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    runtimeOptions.assets = FindAssets(options_, std::filesystem::path("/proc/self/exe").lexically_normal());
    runtime_ = std::make_unique<engine::Runtime>(runtimeOptions);
    RegisterGameClasses(runtime_->registry());
    if (const int status = OpenProfile(); status != 0) return status;

    engine::Scenes& scenes = runtime_->scenes();
    if (const std::string error = scenes.LoadCatalogue(); !error.empty()) {
        std::cerr << "valkoreth: " << error << "\n";
        return kExitSceneFailed;
    }
    const std::string first = options_.scene.value_or("0");
    const engine::SceneEntry* entry = scenes.FindSceneByText(first);
    if (!entry) {
        std::cerr << "valkoreth: no scene '" << first << "' in the catalogue\n";
        return kExitBadArguments;
    }
    engine::LoadError error;
    if (!scenes.LoadScene(*entry, error, /*switchNow=*/true)) {
        std::cerr << "valkoreth: scene '" << entry->name << "' does not load: " << error.ToString() << "\n";
        return kExitSceneFailed;
    }
    spdlog::info("started at scene {} ({})", entry->index, entry->name);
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

bool Game::ShouldStop() const {
    const engine::Clock& clock = runtime_->clock();
    if (quitRequested_) return true;
    if (options_.frames && clock.frameCount() >= *options_.frames) return true;
    if (options_.seconds && clock.preciseUnscaledTime() >= *options_.seconds) return true;
    return false;
}

int Game::Run() {
    if (const int status = Setup(); status != 0) return status;
    while (!ShouldStop()) {
        RunScriptCommands();
        if (quitRequested_) break;
        runtime_->Frame(options_.fixedDt);
    }
    if (options_.dumpState) WriteState(*options_.dumpState);
    if (!runtime_->store().WaitUntilSaved()) spdlog::error("some of the profile could not be saved");
    return 0;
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
        case Kind::Release: fail("no button at " + command.path); return;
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
        case Kind::Screenshot: fail("screenshots need a display"); return;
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

/*
 * Carries out the commands of a parsed script against a running engine. On each call,
 * RunDueCommands walks the time-sorted list from where it last stopped and passes what is due to
 * Run, which catches JSON errors around RunCommand; that one picks a handler by the command's
 * kind. The handlers push input events, press buttons, reach components and statics by their
 * registered names, load scenes or write files. A failure is logged with its script line and the
 * script goes on, while a failed file write also leaves a flag for the caller.
 */
#include "app/script_runner.h"

#include <spdlog/spdlog.h>

#include "app/state_dump.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"

namespace {

using Kind = ScriptCommand::Kind;
using Event = engine::InputEvent;

// Script values are JSON where they parse as JSON, and otherwise plain text (`set /Label Text.text Hello`).
nlohmann::json ScriptValue(const std::string& text) {
    // With exceptions turned off, text that does not parse gives a discarded value instead of a
    // throw. So 5 becomes a number and Hello world stays text, while a text that looks like a
    // number must be written with quotes, as "5".
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? nlohmann::json(text) : value;
}

// Walks from each component's own class up through its bases, so the name of a base class also
// finds a derived component. The first match in component order wins; a component without class
// info is passed over.
engine::Component* FindComponentByClass(engine::GameObject& object, std::string_view className) {
    for (const auto& component : object.components()) {
        for (const engine::ClassInfo* type = component->classInfo(); type; type = type->base) {
            if (type->name == className) return component.get();
        }
    }
    return nullptr;
}

// For touch and mouse, an action that is neither down nor up counts as a move, and for a key
// everything but down counts as up. That is sound because the parser rejects other words before a
// command gets here.
Event::Kind EventKind(const ScriptCommand& command) {
    const bool down = command.action == "down";
    const bool up = command.action == "up";
    switch (command.kind) {
        case Kind::Touch:
            return down ? Event::Kind::TouchDown : up ? Event::Kind::TouchUp : Event::Kind::TouchMove;
        case Kind::Mouse:
            return down ? Event::Kind::MouseDown : up ? Event::Kind::MouseUp : Event::Kind::MouseMove;
        default:
            return down ? Event::Kind::KeyDown : Event::Kind::KeyUp;
    }
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, std::vector<ScriptCommand> commands,
                           ScreenshotTaker screenshot)
    : runtime_(runtime), commands_(std::move(commands)), screenshot_(std::move(screenshot)) {}

void ScriptRunner::RunDueCommands() {
    const double now = runtime_.clock().preciseUnscaledTime();
    // The loop stops at the first command that is not yet due, so the list must be sorted by time.
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, and a
    // command at 1 should still run then.
    while (!quitRequested_ && next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        // The cursor moves on before the command runs, so a command that fails is not tried again.
        Run(commands_[next_++]);
    }
}

// Returns nothing, which lets a handler log and leave in one statement with `return Fail(...)`.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) const {
    spdlog::error("script line {}: {}", command.line, message);
}

void ScriptRunner::Run(const ScriptCommand& command) {
    // A value that is not JSON is taken as a text as written, which may be bytes that are not UTF-8: the
    // messages that quote it must not end the run.
    try {
        RunCommand(command);
    } catch (const nlohmann::json::exception& error) {
        Fail(command, std::string("the value cannot be used: ") + error.what());
    }
}

void ScriptRunner::RunCommand(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Tap:
        case Kind::Touch:
        case Kind::Mouse:
        case Kind::Key:
            return RunInput(command);
        case Kind::Press:
        case Kind::Hold:
        case Kind::Release:
            return RunButton(command);
        case Kind::Call:
        case Kind::Set:
            return RunMember(command);
        case Kind::Static:
            return RunStatic(command);
        case Kind::Load:
            return RunLoad(command);
        case Kind::Screenshot:
        case Kind::Dump:
            return RunWrite(command);
        case Kind::Quit:
            // Just raises the flag; RunDueCommands tests it before each command, so whatever
            // follows a quit is not run, even at the same time.
            quitRequested_ = true;
            return;
    }
}

void ScriptRunner::RunInput(const ScriptCommand& command) {
    engine::Input& input = runtime_.input();
    if (command.kind == Kind::Tap) {
        // A tap is a press and a release of finger 0 at one point, queued together; it shares that
        // finger id with `touch` commands that use 0.
        input.Push(Event{Event::Kind::TouchDown, 0, command.position, {}});
        input.Push(Event{Event::Kind::TouchUp, 0, command.position, {}});
    } else if (command.kind == Kind::Key) {
        input.Push(Event{EventKind(command), 0, {}, command.path});
    } else {
        input.Push(Event{EventKind(command), command.id, command.position, {}});
    }
}

void ScriptRunner::RunButton(const ScriptCommand& command) {
    engine::GameObject* object = runtime_.world().FindByPath(command.path);
    engine::Button* button = object ? object->FindComponent<engine::Button>() : nullptr;
    if (!button) return Fail(command, "no button at " + command.path);
    const bool done = command.kind == Kind::Press  ? button->SimulateClick()
                      : command.kind == Kind::Hold ? button->SimulatePress()
                                                   : button->SimulateRelease();
    if (!done) Fail(command, "the button at " + command.path + " is hidden or not interactable");
}

void ScriptRunner::RunMember(const ScriptCommand& command) {
    engine::GameObject* object = runtime_.world().FindByPath(command.path);
    if (!object) return Fail(command, "no object at " + command.path);
    // The parser has made sure of a dot with text on both sides. The split is at the first one:
    // Text.text gives the class Text and the member text.
    const size_t dot = command.member.find('.');
    const std::string className = command.member.substr(0, dot);
    const std::string memberName = command.member.substr(dot + 1);
    engine::Component* component = FindComponentByClass(*object, className);
    if (!component) return Fail(command, command.path + " has no " + className);
    engine::DecodeContext context(runtime_);
    context.self = object;
    const nlohmann::json value = command.hasValue ? ScriptValue(command.value) : nlohmann::json();
    if (command.kind == Kind::Set) {
        // The lookup uses the component's actual class, not the one the script named, so naming a
        // base still reaches members of the derived class.
        const engine::FieldInfo* field = component->classInfo()->FindField(memberName);
        if (!field) return Fail(command, className + " has no field " + memberName);
        if (!field->decode(component, value, context)) Fail(command, command.member + ": " + context.error);
        return;
    }
    const engine::MethodInfo* method = component->classInfo()->FindMethod(memberName);
    // Methods are called on a Behaviour, so a component of another type is reported as having no
    // such method.
    auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
    if (!method || !behaviour) return Fail(command, className + " has no method " + memberName);
    // A missing argument is not replaced by null, nor a surplus one dropped: either mismatch is an
    // error and the method is not called.
    if (method->takesArgument != command.hasValue) {
        return Fail(command,
                    command.member + (method->takesArgument ? " takes an argument" : " takes no argument"));
    }
    if (!method->callWithData(*behaviour, value, context))
        Fail(command, command.member + ": " + context.error);
}

void ScriptRunner::RunStatic(const ScriptCommand& command) {
    // Statics are registered under their whole dotted name, so the member text is looked up
    // without splitting it.
    const engine::StaticInfo* info = runtime_.registry().FindStatic(command.member);
    if (!info) return Fail(command, "no static " + command.member);
    engine::DecodeContext context(runtime_);
    if (!info->decode(ScriptValue(command.value), context))
        Fail(command, command.member + ": " + context.error);
}

void ScriptRunner::RunLoad(const ScriptCommand& command) {
    const engine::SceneEntry* entry = runtime_.scenes().FindSceneByText(command.path);
    if (!entry) return Fail(command, "no scene " + command.path);
    engine::LoadError error;
    if (!runtime_.scenes().LoadScene(*entry, error))
        Fail(command, "scene does not load: " + error.ToString());
}

void ScriptRunner::RunWrite(const ScriptCommand& command) {
    // The screenshot callback must be set if a script may take screenshots: calling an empty
    // std::function throws std::bad_function_call, which Run does not catch.
    const std::string error =
        command.kind == Kind::Dump ? WriteStateFile(runtime_, command.path) : screenshot_(command.path);
    if (error.empty()) return;
    Fail(command, error);
    // Stays set for the rest of the run, so one failed write is still reported by hasFailedWrites
    // after later ones succeed.
    failedWrites_ = true;
}

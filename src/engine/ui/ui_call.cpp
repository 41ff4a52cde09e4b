/*
 * Reads calls from data, writes them back and runs them. Decoding checks the names and keeps them
 * with a reference to the target and the argument as raw JSON. Running a call looks up class,
 * method and receiving component again, because the object may have changed or gone since, and
 * decodes the argument afresh for the method. A call that fails is logged and the ones after it
 * still run.
 */
#include "engine/ui/ui_call.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/builtin_codecs.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Walks up the base classes, so a component of a derived class matches a call that names its base.
// A null info matches nothing.
bool IsOfClass(const ClassInfo* info, const ClassInfo* wanted) {
    for (; info; info = info->base) {
        if (info == wanted) return true;
    }
    return false;
}

// The first component that matches decides, in the order the object holds them. If that one is not
// a Behaviour the cast gives null and the search does not go on.
Behaviour* FindReceiver(const GameObject& object, const ClassInfo* type) {
    for (const auto& component : object.components()) {
        if (IsOfClass(component->classInfo(), type)) return dynamic_cast<Behaviour*>(component.get());
    }
    return nullptr;
}

// Resolves the argument's path to the object found when the call was read; other paths as usual.
class CallContext final : public DecodeContext {
  public:
    CallContext(Runtime& runtime, const UiCall& call) : DecodeContext(runtime), call_(call) {}
    GameObject* ResolvePath(std::string_view path) const override {
        // The remembered object stands in only for the very text of the argument. When the
        // reference is empty, or another path is asked for, the lookup goes the usual way.
        if (GameObject* known = call_.argumentObject.get()) {
            if (call_.argument->is_string() && call_.argument->get_ref<const std::string&>() == path)
                return known;
        }
        return DecodeContext::ResolvePath(path);
    }

  private:
    const UiCall& call_;
};

GameObject* FindTarget(const UiCall& call, const Runtime& runtime) {
    // A static is asked for its object at each call, so the call follows whatever it refers to at
    // that moment; a target stays the object found at decoding.
    if (call.instance.empty()) return call.target.get();
    const StaticInfo* info = runtime.registry().FindStatic(call.instance);
    return info && info->object ? info->object() : nullptr;
}

void Invoke(const UiCall& call, Runtime& runtime, const MethodArgument* value) {
    GameObject* target = FindTarget(call, runtime);
    const ClassInfo* type = runtime.registry().FindClass(call.className);
    const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
    Behaviour* receiver = target && type ? FindReceiver(*target, type) : nullptr;
    // One test covers a missing target, class, component and method.
    if (!receiver || !method) {
        spdlog::warn("ui call {}.{}: its object is gone", call.className, call.method);
        return;
    }
    // An argument written in the data wins over the value the control passes: a slider entry with
    // its own argument gets that one, whatever the slider's value is.
    if (call.hasArgument) {
        CallContext context(runtime, call);
        context.self = target;
        if (!method->callWithData(*receiver, *call.argument, context)) {
            spdlog::error("ui call {}.{} on {}: argument {}: {}", call.className, call.method, target->path(),
                          call.argument->dump(), context.error);
        }
    } else if (method->takesArgument) {
        // Controls that have no value to pass leave this null, the default of InvokeUiCalls.
        if (!value) {
            spdlog::error("ui call {}.{} on {}: the method needs an argument and the binding gives none",
                          call.className, call.method, target->path());
            return;
        }
        method->Invoke(*receiver, *value);
    } else {
        // A value from the control is dropped here, so a slider can also call a method without
        // parameters.
        method->Invoke(*receiver, {});
    }
}

}  // namespace

void InvokeUiCalls(const std::vector<UiCall>& calls, Runtime& runtime, const MethodArgument* value) {
    // A call may change the list it came from (a panel rebinding its buttons); run over a copy.
    const std::vector<UiCall> snapshot = calls;
    for (const UiCall& call : snapshot) {
        Invoke(call, runtime, value);
    }
}

// Fills a local call and moves it to `out` only at the end, so a failure at any step leaves `out`
// as it was.
bool FieldCodec<UiCall>::Decode(const Json& value, UiCall& out, DecodeContext& context) {
    if (!value.is_object()) {
        return context.Fail(
            "expected {\"target\": PATH, \"class\": NAME, \"method\": NAME[, \"argument\": VALUE]}, got " +
            value.dump());
    }
    for (const auto& [key, item] : value.items()) {
        // Refuses unknown keys, so a misspelt \"argument\" is an error instead of a call that
        // quietly runs without one.
        if (key != "target" && key != "instance" && key != "class" && key != "method" && key != "argument") {
            return context.Fail("a call has no key '" + key + "'");
        }
    }
    const bool byInstance = value.contains("instance");
    // Equal flags mean that both keys are present or neither is; exactly one is required.
    if (byInstance == value.contains("target")) {
        return context.Fail("a call names either a 'target' or an 'instance', got " + value.dump());
    }
    for (const char* key : {byInstance ? "instance" : "target", "class", "method"}) {
        if (!value.contains(key) || !value[key].is_string()) {
            return context.Fail(std::string("a call needs a text '") + key + "', got " + value.dump());
        }
    }
    UiCall call;
    call.className = value["class"].get<std::string>();
    call.method = value["method"].get<std::string>();
    const ClassInfo* type = context.runtime().registry().FindClass(call.className);
    if (!type) return context.Fail("no class '" + call.className + "'");
    if (byInstance) {
        call.instance = value["instance"].get<std::string>();
        const StaticInfo* info = context.runtime().registry().FindStatic(call.instance);
        // Checks only that the static is known and can refer to an object. Which object it is, and
        // whether that has the class, is settled when the call runs.
        if (!info || !info->object)
            return context.Fail("no static '" + call.instance + "' refers to an object");
    } else {
        const std::string path = value["target"].get<std::string>();
        GameObject* target = context.ResolvePath(path);
        if (!target) return context.Fail("no object at path '" + path + "'");
        // The component has to be on the object already when the call is read; one added later
        // comes too late for this check.
        if (!FindReceiver(*target, type)) {
            return context.Fail("the object at '" + path + "' has no behaviour of class " + call.className);
        }
        call.target = target;
    }
    const MethodInfo* method = type->FindMethod(call.method);
    if (!method) return context.Fail(call.className + " has no method '" + call.method + "' to call by name");
    call.hasArgument = value.contains("argument");
    if (call.hasArgument) {
        // The opposite case, a method that needs an argument where the data has none, is accepted,
        // since the control may supply the value.
        if (!method->takesArgument)
            return context.Fail(call.className + "." + call.method + " takes no argument");
        // Shared and const, so the copy of the list that InvokeUiCalls makes for each event does
        // not duplicate the JSON.
        call.argument = std::make_shared<const Json>(value["argument"]);
        // Text arguments that are not paths simply resolve to nothing.
        if (call.argument->is_string())
            call.argumentObject = context.ResolvePath(call.argument->get<std::string>());
    }
    out = std::move(call);
    return true;
}

// Writes the same form that was read, as a filled instance name is what marks a call by static.
// The argument goes out as its original JSON, so a path keeps its text even if it resolved to an
// object.
Json FieldCodec<UiCall>::Encode(const UiCall& value, const Runtime&) {
    Json data = {{"class", value.className}, {"method", value.method}};
    if (value.instance.empty()) {
        data["target"] = EncodePath(value.target.get());
    } else {
        data["instance"] = value.instance;
    }
    if (value.hasArgument) data["argument"] = *value.argument;
    return data;
}

}  // namespace engine

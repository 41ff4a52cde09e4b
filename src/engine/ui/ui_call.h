#pragma once
// A call that data binds to a control's event: an object by path, one of its registered classes, a method of
// that class and an optional argument, as a button's click list names them. Everything is checked when the
// scene is read (the object, the class on it, the method, whether it takes an argument), so a typo is a load
// error that names the field rather than a silent button.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/registry_types.h"

namespace engine {

class Runtime;

struct UiCall {
    Ref<GameObject> target;
    /// Instead of a target: the registered static that names it at each call ("AdvertController.instance"),
    /// for the run-long singletons a scene's own copies give way to.
    std::string instance;
    /// The registered class whose component on `target` receives the call.
    std::string className;
    std::string method;
    bool hasArgument = false;
    /// The argument as data, decoded for the method's parameter type at each call; set when hasArgument is.
    std::shared_ptr<const Json> argument;
    /// When the argument is an object path that resolved where the call was read, that object (so a path
    /// written inside a template still finds its object after the template became part of a scene).
    Ref<GameObject> argumentObject;
};

/// Runs the calls in order. `value` goes to methods that take an argument where the entry names none (a
/// slider passes its value). A target that is gone, or an argument that does not decode, is logged and
/// skipped.
void InvokeUiCalls(const std::vector<UiCall>& calls, Runtime& runtime, const MethodArgument* value = nullptr);

/// Data: {"target": "/Canvas/Manager", "class": "gamplaymanager", "method": "ShowMenu",
/// "argument": "/Canvas/PauseMenu"}; "argument" is optional. {"instance": "AdvertController.instance", ...}
/// in place of "target" calls whatever that static refers to when the control fires.
template <>
struct FieldCodec<UiCall> {
    static bool Decode(const Json& value, UiCall& out, DecodeContext& context);
    static Json Encode(const UiCall& value, const Runtime& runtime);
};

}  // namespace engine

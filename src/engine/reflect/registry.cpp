/*
 * Looks up registered classes, methods, routines, statics, enums and records, and stores new
 * classes. Lookups by name on a class walk from the class itself up its base links, so the nearest
 * definition wins. Lookups for a live behaviour first settle which ClassInfo describes it and then
 * take the same walk. Each search answers null when nothing matches, so callers must test the
 * result.
 */
#include "engine/reflect/registry.h"

#include <cassert>

#include <spdlog/spdlog.h>

namespace engine {

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
    // The most derived class is searched first, so a field registered again under the same name
    // hides the one in its base.
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const FieldInfo& info : c->fields) {
            if (info.name == field) return &info;
        }
    }
    return nullptr;
}

namespace {

// What every behaviour answers without its class registering it, so data can switch a behaviour or its object
// on and off (a button that hands the aiming camera back, say) without a game method written for the purpose.
MethodInfo MakeSwitch(std::string name, void (*apply)(Behaviour&, bool)) {
    MethodInfo info;
    info.name = name;
    info.takesArgument = true;
    info.call = [apply, name](Behaviour& behaviour, const MethodArgument& argument) {
        bool ok = false;
        // Uses the same conversion as registered methods, so an int or float also works: 0
        // switches off, 1 switches on. Text does not convert; it is logged and the behaviour stays
        // as it was.
        const bool on = detail::ConvertArgument<bool>(argument, ok);
        if (!ok) {
            detail::LogArgumentMismatch(name, argument);
            return;
        }
        apply(behaviour, on);
    };
    info.callWithData = [apply](Behaviour& behaviour, const Json& data, DecodeContext& context) {
        bool on = false;
        // A value that fails to decode returns before `apply`, so bad data never switches
        // anything.
        if (!FieldCodec<bool>::Decode(data, on, context)) return false;
        apply(behaviour, on);
        return true;
    };
    return info;
}

const MethodInfo kSwitches[] = {
    MakeSwitch("SetEnabled", [](Behaviour& behaviour, bool on) { behaviour.SetEnabled(on); }),
    MakeSwitch("SetActive", [](Behaviour& behaviour, bool on) { behaviour.gameObject().SetActive(on); }),
};

}  // namespace

const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const MethodInfo& info : c->methods) {
            if (info.name == method) return &info;
        }
    }
    // Searched after the whole class chain, so a class that registers its own SetActive or
    // SetEnabled overrides the built-in one.
    for (const MethodInfo& info : kSwitches) {
        if (info.name == method) return &info;
    }
    return nullptr;
}

const RoutineInfo* ClassInfo::FindRoutine(std::string_view routine) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const RoutineInfo& info : c->routines) {
            if (info.name == routine) return &info;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const ClassInfo*> chain;
    // Inserting at the front turns the walk from derived to base around: for C extending B
    // extending A the chain becomes A, B, C.
    for (const ClassInfo* c = this; c; c = c->base)
        chain.insert(chain.begin(), c);
    std::vector<const FieldInfo*> all;
    for (const ClassInfo* c : chain) {
        for (const FieldInfo& field : c->fields)
            all.push_back(&field);
    }
    return all;
}

ClassInfo& Registry::AddClass(std::string name, std::type_index type) {
    assert(!byName_.contains(name) && "a class is registered once");
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    // The reference is taken before `info` is moved away. The ClassInfo lives on the heap, owned
    // by `byName_`, so this reference, the plain pointer in `byType_` and the `base` links stay
    // valid as further classes are added.
    ClassInfo& added = *info;
    byType_[type] = &added;
    byName_[std::move(name)] = std::move(info);
    return added;
}

const ClassInfo* Registry::FindClass(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::FindClass(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const MethodInfo* Registry::FindMethod(const Behaviour& behaviour, std::string_view method) const {
    // `typeid` of a polymorphic reference gives the object's actual class, so the fallback finds
    // the derived class and not Behaviour. With no ClassInfo either way the answer is null, even
    // for SetEnabled and SetActive.
    const ClassInfo* info = behaviour.classInfo() ? behaviour.classInfo() : FindClass(typeid(behaviour));
    return info ? info->FindMethod(method) : nullptr;
}

const RoutineInfo* Registry::FindRoutine(const Behaviour& behaviour, std::string_view routine) const {
    const ClassInfo* info = behaviour.classInfo() ? behaviour.classInfo() : FindClass(typeid(behaviour));
    return info ? info->FindRoutine(routine) : nullptr;
}

const StaticInfo* Registry::FindStatic(std::string_view name) const {
    for (const StaticInfo& info : statics_) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

const EnumInfo* Registry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const RecordInfo* Registry::FindRecord(std::type_index type) const {
    auto it = records_.find(type);
    return it == records_.end() ? nullptr : &it->second;
}

std::vector<const ClassInfo*> Registry::classes() const {
    std::vector<const ClassInfo*> all;
    // `byName_` is an ordered map, so the classes come out sorted by name, not in the order they
    // were registered.
    for (const auto& [name, info] : byName_)
        all.push_back(info.get());
    return all;
}

namespace detail {

void LogArgumentMismatch(std::string_view method, const MethodArgument& argument) {
    spdlog::error("call of '{}' with an argument of the wrong type ({})", method,
                  argument.has_value() ? argument.type().name() : "none");
}

}  // namespace detail
}  // namespace engine

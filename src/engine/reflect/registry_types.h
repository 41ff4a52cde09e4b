#pragma once
// The class registry: the game's classes by the names the game spells, with their data fields, the methods
// and routines that are called by name, and their static fields. It serves the scene loader, calls by name,
// UI bindings and automation; nothing else looks things up by text. This header is what looking things up
// needs; registering needs registry.h, which brings the field codecs and with them the JSON parser.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/reflect/field_codec.h"
#include "engine/schedule/routine.h"

namespace engine {

/// The one optional argument of a call by name; empty for none.
using MethodArgument = std::any;

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, DecodeContext& context)> decode;
    std::function<Json(const void* object, const Runtime& runtime)> encode;
};

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Behaviour&, const MethodArgument&)> call;
    std::function<bool(Behaviour&, const Json&, DecodeContext&)> callWithData;
    /// Calls with a C++ value; a mismatched argument type is a programmer error and is logged.
    void Invoke(Behaviour& behaviour, const MethodArgument& argument) const { call(behaviour, argument); }
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Behaviour&)> start;
};

/// A reference a scene must fill for the class to work: `present` answers whether it is there, given a test
/// of whether the file being loaded holds an object of a name.
struct RequirementInfo {
    std::string field;
    std::function<bool(const Component&, const std::function<bool(std::string_view)>& sceneHolds)> present;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    const ClassInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;
    std::vector<RequirementInfo> requirements;

    /// Searches this class and then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    /// Also finds SetEnabled(bool) and SetActive(bool) (its object), which every behaviour answers.
    const MethodInfo* FindMethod(std::string_view method) const;
    const RoutineInfo* FindRoutine(std::string_view routine) const;
    /// Every field of the class and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
};

struct StaticInfo {
    std::string name;  // "Class.field"
    std::function<Json(const Runtime&)> encode;
    std::function<bool(const Json&, DecodeContext&)> decode;
    /// Puts the static back to the value it held when it was first registered in this process.
    std::function<void()> reset;
    /// For a static that refers to an object (a singleton's `instance`): that object now, or null. Empty for
    /// every other static.
    std::function<GameObject*()> object;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::function<void(void*)> reset;
};

// Registering a class, a record or a static (Registry::Class, Record, Static) needs these builders and the
// field codecs: include engine/reflect/registry.h where that is done.
template <class T>
class ClassBuilder;
template <class R>
class RecordBuilder;

class Registry {
  public:
    /// Registers a component class under the game's name; `Base` is the registered class it extends (or
    /// none).
    template <class T, class Base = void>
    ClassBuilder<T> Class(std::string name);
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
        EnumInfo info{std::move(name), {}};
        for (auto& [text, value] : values)
            info.values.emplace_back(std::move(text), static_cast<int>(value));
        enums_[typeid(E)] = std::move(info);
    }
    template <class R>
    RecordBuilder<R> Record(std::string name);
    /// Registers a static field as "Class.field", so automation can read and set it.
    template <class F>
    void Static(std::string name, F* address);
    /// Puts every registered static back to its value at program start, as a fresh program has them.
    void ResetStatics() const {
        for (const StaticInfo& info : statics_)
            info.reset();
    }

    const ClassInfo* FindClass(std::string_view name) const;
    const ClassInfo* FindClass(std::type_index type) const;
    const MethodInfo* FindMethod(const Behaviour& behaviour, std::string_view method) const;
    const RoutineInfo* FindRoutine(const Behaviour& behaviour, std::string_view routine) const;
    const StaticInfo* FindStatic(std::string_view name) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    const RecordInfo* FindRecord(std::type_index type) const;
    const std::vector<StaticInfo>& statics() const { return statics_; }
    std::vector<const ClassInfo*> classes() const;

  private:
    ClassInfo& AddClass(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, ClassInfo*> byType_;
    std::map<std::type_index, EnumInfo> enums_;
    std::map<std::type_index, RecordInfo> records_;
    std::vector<StaticInfo> statics_;
};

}  // namespace engine

#pragma once
// The class registry: the game's classes by the names the game spells, with their data fields, the methods and
// routines that are called by name, and their static fields. It serves the scene loader, calls by name, UI
// bindings and automation; nothing else looks things up by text.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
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

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    const ClassInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;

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

namespace detail {
std::string ArgumentMismatch(std::string_view method, const MethodArgument& argument);

// The value a static held when it was first registered: registries come and go with runtimes, but the
// program's own starting values are seen only once.
template <class F>
const F& FirstRegisteredValue(F* address) {
    static std::map<const F*, F> values;
    return values.try_emplace(address, *address).first->second;
}

template <class P>
P ConvertArgument(const MethodArgument& argument, bool& ok) {
    using Value = std::decay_t<P>;
    ok = true;
    if (const Value* exact = std::any_cast<Value>(&argument)) return *exact;
    // Numbers cross freely between int and float, as a call by name in the game allows.
    if constexpr (std::is_arithmetic_v<Value>) {
        if (const int* i = std::any_cast<int>(&argument)) return static_cast<Value>(*i);
        if (const float* f = std::any_cast<float>(&argument)) return static_cast<Value>(*f);
        if (const double* d = std::any_cast<double>(&argument)) return static_cast<Value>(*d);
    }
    if constexpr (std::is_same_v<Value, std::string>) {
        if (const char* const* text = std::any_cast<const char*>(&argument)) return std::string(*text);
    }
    ok = false;
    return Value{};
}
void LogArgumentMismatch(std::string_view method, const MethodArgument& argument);
}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class F>
    ClassBuilder& Field(std::string name, F T::*member) {
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](void* object, const Json& value, DecodeContext& context) {
                return FieldCodec<F>::Decode(value, static_cast<T*>(static_cast<Component*>(object))->*member,
                                             context);
            },
            [member](const void* object, const Runtime& runtime) {
                return FieldCodec<F>::Encode(
                    static_cast<const T*>(static_cast<const Component*>(object))->*member, runtime);
            }});
        return *this;
    }

    ClassBuilder& Method(std::string name, void (T::*method)()) {
        MethodInfo info;
        info.name = std::move(name);
        info.call = [method](Behaviour& b, const MethodArgument&) { (static_cast<T&>(b).*method)(); };
        info.callWithData = [method](Behaviour& b, const Json&, DecodeContext&) {
            (static_cast<T&>(b).*method)();
            return true;
        };
        info_.methods.push_back(std::move(info));
        return *this;
    }

    template <class P>
    ClassBuilder& Method(std::string name, void (T::*method)(P)) {
        using Value = std::decay_t<P>;
        MethodInfo info;
        info.name = name;
        info.takesArgument = true;
        info.call = [method, name](Behaviour& b, const MethodArgument& argument) {
            bool ok = false;
            Value value = detail::ConvertArgument<Value>(argument, ok);
            if (!ok) {
                detail::LogArgumentMismatch(name, argument);
                return;
            }
            (static_cast<T&>(b).*method)(value);
        };
        info.callWithData = [method](Behaviour& b, const Json& data, DecodeContext& context) {
            Value value{};
            if (!FieldCodec<Value>::Decode(data, value, context)) return false;
            (static_cast<T&>(b).*method)(value);
            return true;
        };
        info_.methods.push_back(std::move(info));
        return *this;
    }

    ClassBuilder& Routine(std::string name, engine::Routine (T::*routine)()) {
        info_.routines.push_back(
            RoutineInfo{std::move(name), [routine](Behaviour& b) { return (static_cast<T&>(b).*routine)(); }});
        return *this;
    }

private:
    ClassInfo& info_;
};

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <class F>
    RecordBuilder& Field(std::string name, F R::*member) {
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](void* record, const Json& value, DecodeContext& context) {
                return FieldCodec<F>::Decode(value, static_cast<R*>(record)->*member, context);
            },
            [member](const void* record, const Runtime& runtime) {
                return FieldCodec<F>::Encode(static_cast<const R*>(record)->*member, runtime);
            }});
        return *this;
    }

private:
    RecordInfo& info_;
};

class Registry {
public:
    /// Registers a component class under the game's name; `Base` is the registered class it extends (or none).
    template <class T, class Base = void>
    ClassBuilder<T> Class(std::string name) {
        ClassInfo& info = AddClass(std::move(name), typeid(T));
        if constexpr (!std::is_void_v<Base>) info.base = FindClass(std::type_index(typeid(Base)));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        info.hooks = detail::HooksOf<T>();
        return ClassBuilder<T>(info);
    }
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
        EnumInfo info{std::move(name), {}};
        for (auto& [text, value] : values) info.values.emplace_back(std::move(text), static_cast<int>(value));
        enums_[typeid(E)] = std::move(info);
    }
    template <class R>
    RecordBuilder<R> Record(std::string name) {
        RecordInfo& info = records_[typeid(R)];
        info.name = std::move(name);
        info.reset = [](void* record) { *static_cast<R*>(record) = R{}; };
        return RecordBuilder<R>(info);
    }
    /// Registers a static field as "Class.field", so automation can read and set it.
    template <class F>
    void Static(std::string name, F* address) {
        statics_.push_back(StaticInfo{
            std::move(name), [address](const Runtime& runtime) { return FieldCodec<F>::Encode(*address, runtime); },
            [address](const Json& value, DecodeContext& context) {
                return FieldCodec<F>::Decode(value, *address, context);
            },
            [address, &initial = detail::FirstRegisteredValue(address)] { *address = initial; }});
    }
    /// Puts every registered static back to its value at program start, as a fresh program has them.
    void ResetStatics() const {
        for (const StaticInfo& info : statics_) info.reset();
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

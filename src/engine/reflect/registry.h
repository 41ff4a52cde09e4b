/*
 * Turns typed member pointers into the type-erased functions that the registry stores.
 * Registry::Class, Record and Static create an entry, and the builders they return append fields,
 * methods, routines and requirements to it through chained calls. Each stored function captures
 * the member pointer, casts the untyped object back to its real type and hands values to the
 * FieldCodec of the member's type. Calls by name arrive either as a C++ value, converted by
 * ConvertArgument, or as JSON, decoded by the codec. A base class has to be registered before the
 * classes that extend it.
 */
#pragma once
// Registering classes, records, enums and statics with the Registry (registry_types.h): each game folder's
// *_classes.cpp names its classes, fields and methods here, and the field codecs they need come along.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/reflect/builtin_codecs.h"
#include "engine/reflect/registry_types.h"

namespace engine {

namespace detail {
std::string ArgumentMismatch(std::string_view method, const MethodArgument& argument);

// The value a static held when it was first registered: registries come and go with runtimes, but the
// program's own starting values are seen only once.
template <class F>
const F& FirstRegisteredValue(F* address) {
    // There is one map for each type F, shared by the whole process. `try_emplace` leaves an
    // existing entry alone: a static that starts at 3 and has become 7 when a second registry
    // registers it still yields 3. Map entries do not move, so the returned reference can be kept.
    static std::map<const F*, F> values;
    return values.try_emplace(address, *address).first->second;
}

// Tries the exact type first and then the permitted conversions. `ok` tells whether one applied;
// on failure the result is just a default value, so callers must check `ok` before using it.
template <class P>
P ConvertArgument(const MethodArgument& argument, bool& ok) {
    using Value = std::decay_t<P>;
    ok = true;
    if (const Value* exact = std::any_cast<Value>(&argument)) return *exact;
    // Numbers cross freely between int and float, as a call by name in the game allows.
    if constexpr (std::is_arithmetic_v<Value>) {
        // These are plain casts: a float 2.9 becomes the int 2, and a nonzero int becomes true.
        // Only int, float and double are accepted as sources, so a bool argument does not convert
        // to an int parameter.
        if (const int* i = std::any_cast<int>(&argument)) return static_cast<Value>(*i);
        if (const float* f = std::any_cast<float>(&argument)) return static_cast<Value>(*f);
        if (const double* d = std::any_cast<double>(&argument)) return static_cast<Value>(*d);
    }
    if constexpr (std::is_same_v<Value, std::string>) {
        // A string literal is held in the argument as `const char*`, which the exact match for
        // std::string above misses.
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
        // The field's functions take a `void*` that must have been made from a `Component*`. The
        // cast goes back through Component to T because the two addresses can differ when a class
        // has several bases; passing a `T*` as `void*` would skip that adjustment.
        info_.fields.push_back(
            FieldInfo{std::move(name),
                      [member](void* object, const Json& value, DecodeContext& context) {
                          return FieldCodec<F>::Decode(
                              value, static_cast<T*>(static_cast<Component*>(object))->*member, context);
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
        // The cast to T is unchecked, so the entry may only be called on a behaviour that is a T
        // or derives from it. An argument passed to a method that takes none is ignored.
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
        // The name is copied, not moved, because the lambda below needs its own copy for the
        // mismatch message.
        info.name = name;
        info.takesArgument = true;
        info.call = [method, name](Behaviour& b, const MethodArgument& argument) {
            // A mismatch is logged and the method is not called, so it never runs with a default
            // value in place of the argument.
            bool ok = false;
            Value value = detail::ConvertArgument<Value>(argument, ok);
            if (!ok) {
                detail::LogArgumentMismatch(name, argument);
                return;
            }
            (static_cast<T&>(b).*method)(value);
        };
        info.callWithData = [method](Behaviour& b, const Json& data, DecodeContext& context) {
            // Decodes into a local value first, so a failure returns false without calling the
            // method. The parameter type therefore needs a default constructor, even when the
            // method takes it by const reference.
            Value value{};
            if (!FieldCodec<Value>::Decode(data, value, context)) return false;
            (static_cast<T&>(b).*method)(value);
            return true;
        };
        info_.methods.push_back(std::move(info));
        return *this;
    }

    /// Makes an empty `field` in a scene file a load error; `present` says whether the behaviour has it. With
    /// a `fallbackObject`, an object of that name in the file stands in for the field.
    ClassBuilder& Require(std::string field, std::function<bool(const T&)> present,
                          std::string fallbackObject = {}) {
        info_.requirements.push_back(
            RequirementInfo{std::move(field),
                            [present = std::move(present), fallbackObject = std::move(fallbackObject)](
                                const Component& c, const std::function<bool(std::string_view)>& sceneHolds) {
                                // The component's own field is tested first. The scene is asked
                                // only when that is empty and a fallback name was given, so
                                // without a fallback the field alone decides.
                                return present(static_cast<const T&>(c)) ||
                                       (!fallbackObject.empty() && sceneHolds(fallbackObject));
                            }});
        return *this;
    }
    /// Makes a scene file without an object named `objectName` a load error when it holds this class.
    ClassBuilder& RequireObject(std::string objectName) {
        // Shares the requirement list with Require: the label, such as `object "Player"`, takes
        // the place of a field name, and the component itself is ignored.
        info_.requirements.push_back(RequirementInfo{
            "object \"" + objectName + "\"",
            [objectName](const Component&, const std::function<bool(std::string_view)>& sceneHolds) {
                return sceneHolds(objectName);
            }});
        return *this;
    }
    ClassBuilder& Routine(std::string name, engine::Routine (T::*routine)()) {
        // Calling `start` creates a new Routine from the member function each time; the cast has
        // the same precondition as for methods.
        info_.routines.push_back(RoutineInfo{
            std::move(name), [routine](Behaviour& b) { return (static_cast<T&>(b).*routine)(); }});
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
        // Here the `void*` is the address of the R itself, with no step through Component. The
        // functions of a record's fields and of a class's fields are therefore not
        // interchangeable.
        info_.fields.push_back(
            FieldInfo{std::move(name),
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

template <class T, class Base>
ClassBuilder<T> Registry::Class(std::string name) {
    ClassInfo& info = AddClass(std::move(name), typeid(T));
    // A base that is not registered yet gives null here, and the link is not filled in later:
    // lookups would then stop at T and miss every inherited field and method.
    if constexpr (!std::is_void_v<Base>) info.base = FindClass(std::type_index(typeid(Base)));
    // `create` stays empty for abstract classes and those without a default constructor, so it
    // must be tested before it is called.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    info.hooks = detail::HooksOf<T>();
    return ClassBuilder<T>(info);
}

template <class R>
RecordBuilder<R> Registry::Record(std::string name) {
    // Map entries stay in place when others are added, so the builder can safely hold a reference
    // to this one.
    RecordInfo& info = records_[typeid(R)];
    info.name = std::move(name);
    // Assigning `R{}` brings back the default member initialisers, so nothing from an earlier
    // value remains in the record.
    info.reset = [](void* record) { *static_cast<R*>(record) = R{}; };
    return RecordBuilder<R>(info);
}

namespace detail {
template <class F>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class F>
void Registry::Static(std::string name, F* address) {
    // The functions capture the address and not the value, so they read and write the live
    // variable, which must outlive this registry.
    StaticInfo info{std::move(name),
                    [address](const Runtime& runtime) { return FieldCodec<F>::Encode(*address, runtime); },
                    [address](const Json& value, DecodeContext& context) {
                        return FieldCodec<F>::Decode(value, *address, context);
                    },
                    [address, &initial = detail::FirstRegisteredValue(address)] { *address = initial; },
                    {}};
    // Only a Ref gets an `object` function; for other types it stays empty. The reference is
    // resolved on each call, so the answer follows later assignments, and an empty one gives null.
    if constexpr (detail::IsRef<F>::value) {
        info.object = [address]() -> GameObject* {
            auto* target = address->get();
            if (!target) return nullptr;
            // A reference to a GameObject is already the answer; any other target is a component,
            // whose owner is returned.
            if constexpr (std::is_same_v<F, Ref<GameObject>>) {
                return target;
            } else {
                return &target->gameObject();
            }
        };
    }
    statics_.push_back(std::move(info));
}

}  // namespace engine

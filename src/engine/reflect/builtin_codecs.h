/*
 * Converts C++ field values to and from JSON, choosing the conversion at compile time from the
 * field's type. Simple values are handled here, while enumerations and records go by their
 * type_index to the registry, whose fields' decoders may lead back into these codecs for nested
 * values. Decoders return false with the reason in the context's `error`, and each enclosing list
 * or record puts its index or key in front as the failure travels outwards.
 */
#pragma once
// The built-in field codecs. They work on JSON values, so only the files that register classes (through
// registry.h) and the engine's readers and writers of data include this header.
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/field_codec.h"

namespace engine {

// The codec for every type without a specialisation below. The order of the branches matters: bool
// is also an integral type, so it is tested first, or it would be read as a number.
template <class T>
struct FieldCodec {
    static bool Decode(const Json& value, T& out, DecodeContext& context) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) return context.Fail("expected true or false, got " + value.dump());
            out = value.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // The limits of T itself are the range, so for an int8_t 127 passes and 128 is refused
            // instead of wrapping to -128.
            if (!CheckWhole(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), context))
                return false;
            out = value.get<T>();
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            // For a float, 1e39 is refused here, since converting a double beyond the float range
            // is undefined.
            if (!CheckNumber(value, std::numeric_limits<T>::max(), context)) return false;
            out = value.get<T>();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) return context.Fail("expected a text, got " + value.dump());
            out = value.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return DecodeFloats(value, &out.x, 2, 2, context);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return DecodeFloats(value, &out.x, 3, 3, context);
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            // Colours may leave out alpha.
            out.w = 1.0f;
            // With three numbers DecodeFloats leaves `w` alone, so [1, 0, 0] becomes (1, 0, 0, 1);
            // a fourth number replaces the 1.
            return DecodeFloats(value, &out.x, 3, 4, context);
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            // Rotations stand in data as three Euler angles, not four quaternion components;
            // Encode turns them back the same way.
            glm::vec3 euler{};
            if (!DecodeFloats(value, &euler.x, 3, 3, context)) return false;
            out = EulerToRotation(euler);
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            // The registry holds enumeration values as int, so the number passes through one
            // before the cast to T.
            int raw = 0;
            if (!DecodeRegisteredEnum(typeid(T), value, raw, context)) return false;
            out = static_cast<T>(raw);
            return true;
        } else {
            // The type travels only as typeid from here on, so the pointer and the typeid must
            // name the same T.
            return DecodeRegisteredRecord(typeid(T), value, &out, context);
        }
    }
    static Json Encode(const T& value, const Runtime& runtime) {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            (void)runtime;
            return value;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return Json::array({value.x, value.y});
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return Json::array({value.x, value.y, value.z});
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            // Alpha is written even when it is 1, so a colour read from three numbers is saved
            // with four.
            return Json::array({value.x, value.y, value.z, value.w});
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            const glm::vec3 euler = RotationToEuler(value);
            return Json::array({euler.x, euler.y, euler.z});
        } else if constexpr (std::is_enum_v<T>) {
            return EncodeRegisteredEnum(typeid(T), static_cast<int>(value), runtime);
        } else {
            return EncodeRegisteredRecord(typeid(T), &value, runtime);
        }
    }
};

// Decodes each element with its own codec, so lists of lists and lists of records work without
// further code. T needs a default constructor, because the elements are created before they are
// decoded.
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Decode(const Json& value, std::vector<T>& out, DecodeContext& context) {
        if (!value.is_array()) return context.Fail("expected a list, got " + value.dump());
        // Filled on the side and moved over at the end: a bad element leaves `out` as it was, and
        // a good list replaces the old contents instead of adding to them.
        std::vector<T> decoded(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            if (!FieldCodec<T>::Decode(value[i], decoded[i], context)) {
                // Nested lists build up a trail, such as "[1]: [0]: expected a number, got null".
                context.error = "[" + std::to_string(i) + "]: " + context.error;
                return false;
            }
        }
        out = std::move(decoded);
        return true;
    }
    static Json Encode(const std::vector<T>& value, const Runtime& runtime) {
        Json list = Json::array();
        for (const T& item : value)
            list.push_back(FieldCodec<T>::Encode(item, runtime));
        return list;
    }
};

// std::vector<bool> hands out proxies, so it gets its own codec.
template <>
struct FieldCodec<std::vector<bool>> {
    static bool Decode(const Json& value, std::vector<bool>& out, DecodeContext& context);
    static Json Encode(const std::vector<bool>& value, const Runtime& runtime);
};

// Stores a reference as the path of a game object. The path doesn't say which component is meant;
// the type T does, both when reading and when writing.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Decode(const Json& value, Ref<T>& out, DecodeContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return true;
        }
        if (!value.is_string()) return context.Fail("expected an object path or null, got " + value.dump());
        // The call is virtual, so the context decides where a path is looked up.
        GameObject* object = context.ResolvePath(value.get<std::string>());
        if (!object) return context.Fail("no object at path '" + value.get<std::string>() + "'");
        if constexpr (std::is_same_v<T, GameObject>) {
            out = object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            // Taken straight from the object, so unlike other components it has no "not found"
            // case.
            out = &object->transform();
        } else {
            T* component = object->FindComponent<T>();
            if (!component)
                return context.Fail("the object at '" + value.get<std::string>() + "' has no such component");
            out = component;
        }
        return true;
    }
    static Json Encode(const Ref<T>& value, const Runtime&) {
        const T* target = value.get();
        // An empty reference becomes JSON null, which Decode reads back as an empty reference.
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return EncodePath(target);
        } else {
            // A component is written as its object's path; reading it back finds the component
            // again with FindComponent<T>.
            return EncodePath(&target->gameObject());
        }
    }
};

/// A component or object passed to a call by name from data (a button's argument): by path, or null. Only
/// for call arguments; fields that outlive the call hold a Ref.
template <class T>
requires std::derived_from<T, Object>
struct FieldCodec<T*> {
    static bool Decode(const Json& value, T*& out, DecodeContext& context) {
        // The Ref lives only for this call; what the caller receives is a plain pointer.
        Ref<T> ref;
        if (!FieldCodec<Ref<T>>::Decode(value, ref, context)) return false;
        out = ref.get();
        return true;
    }
    static Json Encode(T* value, const Runtime& runtime) {
        return FieldCodec<Ref<T>>::Encode(Ref<T>(value), runtime);
    }
};

}  // namespace engine

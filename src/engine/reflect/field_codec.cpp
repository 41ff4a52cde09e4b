/*
 * Holds the parts of the field codecs that need no template: range checks for numbers, lists of
 * floats, and the lookup of enumerations and records in the runtime's registry. The templates pass
 * a type_index and an untyped pointer or an int, and the registered info supplies the names and
 * the per-field functions. Object paths are written and resolved here too.
 */
#include "engine/reflect/field_codec.h"

#include <cmath>
#include <limits>

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"

namespace engine {

// Unsigned values are compared with `max` alone, which is enough only while `min` is zero or less,
// as the numeric limits of integer types are.
bool IsWholeInRange(const Json& value, int64_t min, uint64_t max) {
    // JSON keeps numbers past int64 as unsigned; reading either into a narrower type would cut it silently.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= max;
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    // The test for a negative number comes before the cast, since -1 as uint64_t would be
    // 18446744073709551615 and exceed every smaller `max`.
    return number >= min && (number < 0 || static_cast<uint64_t>(number) <= max);
}

bool CheckWhole(const Json& value, int64_t min, uint64_t max, DecodeContext& context) {
    if (IsWholeInRange(value, min, max)) return true;
    // Separates a wrong kind of value from a wrong size: for an int8_t, 2.5 gets this message and
    // 300 gets the one with the range -128 to 127.
    if (!value.is_number_integer()) return context.Fail("expected an integer, got " + value.dump());
    return context.Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", got " + value.dump());
}

// `max` bounds the magnitude, so it applies to negative numbers too; integers are accepted as well
// as fractions.
bool CheckNumber(const Json& value, double max, DecodeContext& context) {
    if (!value.is_number()) return context.Fail("expected a number, got " + value.dump());
    if (std::abs(value.get<double>()) > max)
        return context.Fail("the number " + value.dump() + " is too large");
    return true;
}

// `out` must have room for `maxCount` floats in a row. Only as many as the list holds are written,
// so a caller allowing a shorter list sets the rest beforehand.
bool DecodeFloats(const Json& value, float* out, int minCount, int maxCount, DecodeContext& context) {
    const auto size = static_cast<int>(value.is_array() ? value.size() : 0);
    if (!value.is_array() || size < minCount || size > maxCount) {
        return context.Fail("expected a list of " + std::to_string(minCount) +
                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                            " numbers, got " + value.dump());
    }
    // Each number is checked just before it is stored, so those ahead of a bad one have already
    // been written when this fails.
    for (int i = 0; i < size; ++i) {
        if (!CheckNumber(value[static_cast<size_t>(i)], std::numeric_limits<float>::max(), context))
            return false;
        out[i] = value[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

bool DecodeRegisteredEnum(std::type_index type, const Json& value, int& out, DecodeContext& context) {
    const EnumInfo* info = context.runtime().registry().FindEnum(type);
    if (!info) return context.Fail("an enumeration that is not registered");
    if (!value.is_string())
        return context.Fail("expected one of the names of " + info->name + ", got " + value.dump());
    // Names must match exactly, including case, and plain numbers are not accepted.
    for (const auto& [name, number] : info->values) {
        if (name == value.get<std::string>()) {
            out = number;
            return true;
        }
    }
    return context.Fail("'" + value.get<std::string>() + "' is not a value of " + info->name);
}

// Writes the first registered name that has this number, so of two names sharing one number the
// earlier is used. An unregistered type or a number without a name is written as the bare number.
Json EncodeRegisteredEnum(std::type_index type, int value, const Runtime& runtime) {
    if (const EnumInfo* info = runtime.registry().FindEnum(type)) {
        for (const auto& [name, number] : info->values) {
            if (number == value) return name;
        }
    }
    return value;
}

// Sets only the fields whose keys appear in the data; the others keep the value they had in `out`,
// which is how defaults survive. `out` must point to a live object of exactly the type that `type`
// names.
bool DecodeRegisteredRecord(std::type_index type, const Json& value, void* out, DecodeContext& context) {
    const RecordInfo* info = context.runtime().registry().FindRecord(type);
    if (!info) return context.Fail("a value type that data cannot set");
    if (!value.is_object()) return context.Fail("expected a " + info->name + " record, got " + value.dump());
    for (const auto& [key, item] : value.items()) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo& candidate : info->fields) {
            if (candidate.name == key) field = &candidate;
        }
        // An unknown key is an error, not skipped, so a misspelt field name is reported.
        if (!field) return context.Fail(info->name + " has no field '" + key + "'");
        if (!field->decode(out, item, context)) {
            // Puts the key in front of what the inner decoder reported, as in "offsets: [2]:
            // expected a number, got true".
            context.error = key + ": " + context.error;
            return false;
        }
    }
    return true;
}

// Writes every registered field, including those still at their defaults; an unregistered type
// becomes null.
Json EncodeRegisteredRecord(std::type_index type, const void* value, const Runtime& runtime) {
    const RecordInfo* info = runtime.registry().FindRecord(type);
    if (!info) return nullptr;
    Json record = Json::object();
    for (const FieldInfo& field : info->fields)
        record[field.name] = field.encode(value, runtime);
    return record;
}

Json EncodePath(const GameObject* object) {
    return object ? Json(object->path()) : Json(nullptr);
}

bool FieldCodec<std::vector<bool>>::Decode(const Json& value, std::vector<bool>& out,
                                           DecodeContext& context) {
    if (!value.is_array()) return context.Fail("expected a list, got " + value.dump());
    std::vector<bool> decoded;
    for (const Json& item : value) {
        if (!item.is_boolean()) return context.Fail("expected true or false, got " + item.dump());
        decoded.push_back(item.get<bool>());
    }
    // Reached only once every item has proved to be a boolean, so a failure leaves `out`
    // unchanged.
    out = std::move(decoded);
    return true;
}

Json FieldCodec<std::vector<bool>>::Encode(const std::vector<bool>& value, const Runtime&) {
    Json list = Json::array();
    for (bool item : value)
        list.push_back(item);
    return list;
}

// A leading slash searches the runtime's world from its roots; any other path starts at the
// transform of `self`. Without a `self` a relative path gives null, which the reference codec
// reports as no object at that path.
GameObject* DecodeContext::ResolvePath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') return runtime_.world().FindByPath(path);
    if (!self) return nullptr;
    Transform* found = self->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace engine

#pragma once
// Converting field values between data (JSON) and C++. A type's own header declares here how data sets it,
// specialising FieldCodec, without bringing in the JSON parser: this header only names the codec. The
// built-in codecs (bool, integers, floats, text, 2/3/4-vectors and colours, enums and records registered
// with the Registry, lists of these, weak references to objects and components by path) are defined in
// builtin_codecs.h, which the class registrations reach through registry.h.
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/base/game_math.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/reflect/decode_context.h"

namespace engine {

using Json = nlohmann::json;

// Type-erased access to registered enums and records, so FieldCodec can reach the registry through the
// context.
bool DecodeRegisteredEnum(std::type_index type, const Json& value, int& out, DecodeContext& context);
Json EncodeRegisteredEnum(std::type_index type, int value, const Runtime& runtime);
bool DecodeRegisteredRecord(std::type_index type, const Json& value, void* out, DecodeContext& context);
Json EncodeRegisteredRecord(std::type_index type, const void* value, const Runtime& runtime);
/// Encodes a reference as the absolute path of its object, or null.
Json EncodePath(const GameObject* object);
bool DecodeFloats(const Json& value, float* out, int minCount, int maxCount, DecodeContext& context);
/// True when `value` is a whole number from `min` to `max`.
bool IsWholeInRange(const Json& value, int64_t min, uint64_t max);
/// True when `value` is a whole number from `min` to `max`; otherwise fails the context saying so.
bool CheckWhole(const Json& value, int64_t min, uint64_t max, DecodeContext& context);
/// True when `value` is a number within ±`max`; otherwise fails the context saying so.
bool CheckNumber(const Json& value, double max, DecodeContext& context);

/// How data sets a field of type T: `static bool Decode(const Json&, T&, DecodeContext&)` and
/// `static Json Encode(const T&, const Runtime&)`.
template <class T>
struct FieldCodec;

}  // namespace engine

/*
 * Translates between layer numbers, names and 32-bit sets, and reads and writes those sets as
 * JSON. One constant table backs both lookups: FromNames and Decode go through NameToLayer, Encode
 * through LayerToName. An unknown name is skipped with a warning when a mask is built in code, but
 * fails the whole decode when it comes from data.
 */
#include "engine/physics/layer_mask.h"
#include "engine/reflect/builtin_codecs.h"

#include <array>
#include <string>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LayerName {
    int layer;
    std::string_view name;
};

// A layer missing here has no name, so masks holding it encode as integers. Keep the array size
// equal to the rows: a spare entry would be layer 0 with an empty name, and NameToLayer("") would
// find it.
constexpr std::array<LayerName, 10> kLayerNames{{
    {kDefaultLayer, "Default"},
    {kTransparentFxLayer, "TransparentFX"},
    {kIgnoreRaycastLayer, "Ignore Raycast"},
    {kWaterLayer, "Water"},
    {kUiLayer, "UI"},
    {kGroundLayer, "Ground"},
    {kActorsLayer, "Actors"},
    {kProjectilesLayer, "Projectiles"},
    {kDroneLayer, "Drone"},
    {kDebrisLayer, "Debris"},
}};

}  // namespace

int NameToLayer(std::string_view name) {
    for (const LayerName& entry : kLayerNames) {
        if (entry.name == name) return entry.layer;
    }
    return -1;
}

std::string_view LayerToName(int layer) {
    for (const LayerName& entry : kLayerNames) {
        if (entry.layer == layer) return entry.name;
    }
    return {};
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            spdlog::warn("no layer is called '{}'", name);
            continue;
        }
        // {"Ground", "Drone"} sets bits 8 and 11, giving 0x900; a repeated name changes nothing.
        mask = mask | Of(layer);
    }
    return mask;
}

bool FieldCodec<LayerMask>::Decode(const Json& value, LayerMask& out, DecodeContext& context) {
    if (value.is_number_integer()) {
        // Read wider than the mask, so a negative or oversized number is caught before the cast
        // could wrap it.
        const auto bits = value.get<long long>();
        if (bits < 0 || bits > 0xffffffffLL)
            return context.Fail("a layer mask is 32 bits, got " + value.dump());
        out = LayerMask(static_cast<uint32_t>(bits));
        return true;
    }
    if (!value.is_array())
        return context.Fail("expected a list of layer names or an integer, got " + value.dump());
    // Collected apart from out, so a bad entry leaves the caller's mask untouched. An empty list
    // gives the empty mask.
    LayerMask mask;
    for (const Json& item : value) {
        if (!item.is_string()) return context.Fail("expected a layer name, got " + item.dump());
        const int layer = NameToLayer(item.get<std::string>());
        if (layer < 0) return context.Fail("no layer is called '" + item.get<std::string>() + "'");
        mask = mask | LayerMask::Of(layer);
    }
    out = mask;
    return true;
}

Json FieldCodec<LayerMask>::Encode(const LayerMask& value, const Runtime&) {
    Json names = Json::array();
    // Names come out in ascending layer order. Everything() ends up as 4294967295, because layer 3
    // has no name.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!value.Contains(layer)) continue;
        const std::string_view name = LayerToName(layer);
        // A layer without a name cannot be written as one; fall back to the bits.
        if (name.empty()) return value.bits();
        names.push_back(std::string(name));
    }
    return names;
}

}  // namespace engine

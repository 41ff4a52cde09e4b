#pragma once
// Layers (GameObject::layer, 0..31) by number and name, and sets of them. Layers 0..7 keep the names every
// scene tool knows; the game's own layers start at 8.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/reflect/field_codec.h"

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kTransparentFxLayer = 1;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kWaterLayer = 4;
inline constexpr int kUiLayer = 5;
// The game's layers.
inline constexpr int kGroundLayer = 8;
inline constexpr int kActorsLayer = 9;
inline constexpr int kProjectilesLayer = 10;
inline constexpr int kDroneLayer = 11;
inline constexpr int kDebrisLayer = 12;

/// The layer with this exact name, or -1.
int NameToLayer(std::string_view name);
/// The name of a layer; empty for an unnamed or out-of-range layer.
std::string_view LayerToName(int layer);

/// A set of layers: layer n is bit n.
class LayerMask {
  public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : bits_(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    /// The one layer; empty for a layer outside 0..31.
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }
    /// The named layers; an unknown name adds nothing and is logged.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr uint32_t bits() const { return bits_; }
    constexpr bool Contains(int layer) const { return (bits_ & Of(layer).bits_) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(bits_ & other.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;

  private:
    uint32_t bits_ = 0;
};

/// What ray casts see unless told otherwise: every layer except "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::Of(kIgnoreRaycastLayer);

/// Data writes a mask as a list of layer names (["Default", "Ground"]) or as the integer of its bits.
template <>
struct FieldCodec<LayerMask> {
    static bool Decode(const Json& value, LayerMask& out, DecodeContext& context);
    static Json Encode(const LayerMask& value, const Runtime& runtime);
};

}  // namespace engine

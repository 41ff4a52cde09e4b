#pragma once
// Shaders by name. The renderer carries a fixed set of programs; a material names one, and swapping the name
// swaps the look (a destroyed vehicle takes the burnt "Destroyed" shader). Needs no GL.
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/field_codec.h"

namespace engine {

/// How a shader's output meets what is already drawn.
enum class ShaderBlend { Opaque, AlphaBlend, Additive };

class Shader {
  public:
    Shader() = default;
    /// The shader with this name; an empty handle for an unknown name.
    static Shader Find(std::string_view name);
    /// The names Find knows.
    static const std::vector<std::string>& Names();

    explicit operator bool() const { return !name_.empty(); }
    /// The canonical name: "Standard", "Unlit", "Transparent", "Additive", "Destroyed", "NightVision",
    /// "DroneCamera"; empty for an empty handle.
    const std::string& name() const { return name_; }
    ShaderBlend blend() const;
    /// Shades with the lights of the scene.
    bool isLit() const;
    /// Meant for full-screen image effects, not for meshes.
    bool isImageEffect() const;

    friend bool operator==(const Shader& a, const Shader& b) { return a.name_ == b.name_; }

  private:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

/// Data says "shader:NAME" or just "NAME", or null.
template <>
struct FieldCodec<Shader> {
    static bool Decode(const Json& value, Shader& out, DecodeContext& context);
    static Json Encode(const Shader& value, const Runtime& runtime);
};

}  // namespace engine

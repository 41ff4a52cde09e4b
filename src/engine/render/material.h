#pragma once
// A shader plus named parameters ("_Color", "_MainTex" with its offset and scale, "_TintColor",
// "_EmissionColor", "_BlendTex", "_Luminance", "_LensRadius", ...). Renderers hold materials by shared
// pointer: assigning one material to several renderers shares it, as the game expects of a shared material.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/field_codec.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

class RenderScene;

class Material {
  public:
    /// A material with the "Standard" shader and no parameters.
    Material();
    explicit Material(Shader shader);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader& shader() const { return shader_; }
    /// Swaps the look; the parameters stay.
    void SetShader(Shader shader);

    bool HasProperty(std::string_view property) const;
    /// A missing colour reads white, a missing vector zero, a missing float zero, a missing texture empty.
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& color);
    glm::vec4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, const glm::vec4& vector);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Texture GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, Texture texture);
    /// Offset and scale of a texture's coordinates (uv × scale + offset); (0, 0) and (1, 1) unless set.
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    glm::vec2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, const glm::vec2& scale);

    /// "_Color".
    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& color) { SetColor("_Color", color); }
    /// "_MainTex" and its offset.
    Texture mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture texture) { SetTexture("_MainTex", std::move(texture)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& offset) { SetTextureOffset("_MainTex", offset); }

    /// A copy with its own parameters.
    std::shared_ptr<Material> Clone() const;

    /// Rises on every change, so caches built from the material can tell when to rebuild.
    uint64_t version() const { return version_; }
    /// Equal for materials that draw alike apart from "_Color" (which the renderer varies per instance).
    uint64_t BatchKey() const;

    struct Property {
        enum class Kind { Vector, Float, Texture };
        std::string name;
        Kind kind = Kind::Vector;
        glm::vec4 value{0.0f};
        Texture texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    const std::vector<Property>& properties() const { return properties_; }

  private:
    const Property* Find(std::string_view property) const;
    Property& Obtain(std::string_view property, Property::Kind kind);
    Property& TextureSlot(std::string_view property);

    std::string name_;
    Shader shader_;
    std::vector<Property> properties_;
    uint64_t version_ = 1;
    mutable uint64_t batchKeyVersion_ = 0;
    mutable uint64_t batchKey_ = 0;
};

/// A material of the built-in set ("terrain", "camo", "concrete", "burnt", "glow", "zone", ...) as a fresh
/// copy; null for an unknown name.
std::shared_ptr<Material> CreatePresetMaterial(std::string_view name, RenderScene& scene);
/// The names CreatePresetMaterial knows.
const std::vector<std::string>& PresetMaterialNames();

/// Data gives a material as "material:NAME" (a preset), as an object {"preset": NAME, "shader": NAME,
/// "_Color": [r, g, b, a], "_Glossiness": 0.5, "_MainTex": "tex:NAME", "_MainTex_Offset": [u, v],
/// "_MainTex_Scale": [u, v]} (every key optional), or null.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Decode(const Json& value, std::shared_ptr<Material>& out, DecodeContext& context);
    static Json Encode(const std::shared_ptr<Material>& value, const Runtime& runtime);
};

}  // namespace engine

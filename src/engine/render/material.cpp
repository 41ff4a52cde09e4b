/*
 * Stores a shader and a list of properties sorted by name, reads and writes them by name, and
 * turns materials into and out of JSON. Every property write goes through Obtain or TextureSlot,
 * which raise version_; BatchKey hashes the shader and the properties and keeps the result until
 * version_ moves on. The getters check the stored kind and fall back to a default when it does not
 * fit. Decoding starts from a preset or a plain material and applies the object's keys through the
 * public setters, while Encode picks JSON types from which Decode can tell the kind again.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <array>

#include "engine/base/hash.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {

// Enough to tell material looks apart within one frame's batches. Names end with their terminator, so that
// two names never run together into a third.
class Hasher {
  public:
    void Add(std::string_view text) { hash_.Add(text).Add("\0", 1); }
    template <class T>
    void AddValue(const T& value) {
        // Hashes the raw bytes, so T must have no padding, and values that compare equal but
        // differ in bits, such as 0.0 and -0.0, hash differently.
        hash_.Add(&value, sizeof(value));
    }
    uint64_t hash() const { return hash_.value(); }

  private:
    ByteHash hash_;
};

constexpr std::string_view kOffsetSuffix = "_Offset";
constexpr std::string_view kScaleSuffix = "_Scale";

}  // namespace

Material::Material() : Material(Shader::Find("Standard")) {}

Material::Material(Shader shader) : shader_(std::move(shader)) {}

void Material::SetShader(Shader shader) {
    shader_ = std::move(shader);
    // The shader's name is part of the batch key, so a swap has to outdate the cached key.
    ++version_;
}

// A linear scan that gives null for an unknown name. The pointer leads into properties_, so it
// must not be kept across a setter call, which may insert and move the elements.
const Material::Property* Material::Find(std::string_view property) const {
    for (const Property& candidate : properties_) {
        if (candidate.name == property) return &candidate;
    }
    return nullptr;
}

// Finds the property or inserts it, and sets its kind. The version rises before the caller writes
// the value, and does so even if the value turns out the same. The reference holds only until the
// next insertion.
Material::Property& Material::Obtain(std::string_view property, Property::Kind kind) {
    ++version_;
    // Kept in name order, so materials with the same parameters look alike however they were set.
    auto at = std::lower_bound(
        properties_.begin(), properties_.end(), property,
        [](const Property& candidate, std::string_view name) { return candidate.name < name; });
    // lower_bound stops at the first name not less than the wanted one, so this is either the
    // property itself or the place where inserting keeps the order.
    if (at != properties_.end() && at->name == property) {
        // Only the kind changes: a texture slot overwritten with a number keeps its image, offset
        // and scale in store, hidden by the getters' kind checks until it becomes a texture slot
        // again.
        at->kind = kind;
        return *at;
    }
    Property added;
    added.name = std::string(property);
    added.kind = kind;
    return *properties_.insert(at, std::move(added));
}

Material::Property& Material::TextureSlot(std::string_view property) {
    // When the slot is missing, Obtain raises the version a second time; that does no harm, as
    // BatchKey only compares versions for equality.
    ++version_;
    for (Property& candidate : properties_) {
        // A texture slot keeps its offset and scale when the image changes, and the other way round.
        if (candidate.name == property && candidate.kind == Property::Kind::Texture) return candidate;
    }
    return Obtain(property, Property::Kind::Texture);
}

bool Material::HasProperty(std::string_view property) const {
    return Find(property) != nullptr;
}

glm::vec4 Material::GetColor(std::string_view property) const {
    const Property* found = Find(property);
    // A float property passes this check as well and reads as (value, 0, 0, 0); only a texture or
    // a missing name gives white.
    return found && found->kind != Property::Kind::Texture ? found->value : glm::vec4(1.0f);
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
    // Colours and vectors share one kind, so GetColor and GetVector read the same data and differ
    // only in their default.
    Obtain(property, Property::Kind::Vector).value = color;
}

glm::vec4 Material::GetVector(std::string_view property) const {
    const Property* found = Find(property);
    return found && found->kind != Property::Kind::Texture ? found->value : glm::vec4(0.0f);
}

void Material::SetVector(std::string_view property, const glm::vec4& vector) {
    Obtain(property, Property::Kind::Vector).value = vector;
}

float Material::GetFloat(std::string_view property) const {
    const Property* found = Find(property);
    return found && found->kind != Property::Kind::Texture ? found->value.x : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    // The unused components are zeroed because BatchKey hashes all four; leftovers of an earlier
    // vector would keep otherwise equal materials in separate batches.
    Obtain(property, Property::Kind::Float).value = glm::vec4(value, 0.0f, 0.0f, 0.0f);
}

Texture Material::GetTexture(std::string_view property) const {
    const Property* found = Find(property);
    return found && found->kind == Property::Kind::Texture ? found->texture : Texture();
}

void Material::SetTexture(std::string_view property, Texture texture) {
    TextureSlot(property).texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    const Property* found = Find(property);
    return found && found->kind == Property::Kind::Texture ? found->offset : glm::vec2(0.0f);
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    TextureSlot(property).offset = offset;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
    const Property* found = Find(property);
    return found && found->kind == Property::Kind::Texture ? found->scale : glm::vec2(1.0f);
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
    TextureSlot(property).scale = scale;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->version_ = 1;
    // 0 never matches the copy's version of 1, so its first BatchKey call computes a new key
    // instead of using the copied one.
    copy->batchKeyVersion_ = 0;
    return copy;
}

// Computed on demand and cached in mutable fields. The walk follows the sorted list, so the order
// in which parameters were set has no influence. The material's own name is not hashed, which is
// why SetName can leave the version alone.
uint64_t Material::BatchKey() const {
    if (batchKeyVersion_ == version_) return batchKey_;
    Hasher hasher;
    hasher.Add(shader_.name());
    for (const Property& property : properties_) {
        // Two materials that differ only in "_Color", even if one lacks it, must get the same key
        // to be drawn as one batch.
        if (property.name == "_Color") continue;
        hasher.Add(property.name);
        // The kind keeps a float 1 apart from the vector (1, 0, 0, 0), whose stored values are
        // identical.
        hasher.AddValue(property.kind);
        if (property.kind == Property::Kind::Texture) {
            hasher.AddValue(property.texture.id());
            hasher.AddValue(property.offset);
            hasher.AddValue(property.scale);
        } else {
            hasher.AddValue(property.value);
        }
    }
    batchKey_ = hasher.hash();
    batchKeyVersion_ = version_;
    return batchKey_;
}

namespace {

// One row of the preset table. mainTexture is a name looked up in the scene, textureScale counts
// only if that texture is found, and colorProperty names the parameter that receives color.
struct Preset {
    const char* name;
    const char* shader;
    glm::vec4 color;
    const char* mainTexture;  // may be null
    glm::vec2 textureScale;
    const char* colorProperty;
};

// Looks every scene can use by name. Textures come from the texture library; a preset whose texture is
// missing still draws with the vertex colours.
constexpr std::array<Preset, 11> kPresets = {{
    {"default", "Standard", glm::vec4(1.0f), nullptr, glm::vec2(1.0f), "_Color"},
    {"unlit", "Unlit", glm::vec4(1.0f), nullptr, glm::vec2(1.0f), "_Color"},
    {"terrain", "Standard", glm::vec4(1.0f), "terrain", glm::vec2(1.0f), "_Color"},
    {"camo", "Standard", glm::vec4(1.0f), "camouflage", glm::vec2(1.0f), "_Color"},
    {"concrete", "Standard", glm::vec4(1.0f), "concrete", glm::vec2(1.0f), "_Color"},
    {"burnt", "Destroyed", glm::vec4(0.32f, 0.29f, 0.26f, 1.0f), nullptr, glm::vec2(1.0f), "_Color"},
    {"glow", "Standard", glm::vec4(1.0f, 0.85f, 0.5f, 1.0f), nullptr, glm::vec2(1.0f), "_Color"},
    {"zone", "Transparent", glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), nullptr, glm::vec2(1.0f), "_TintColor"},
    {"water", "Standard", glm::vec4(0.35f, 0.55f, 0.75f, 1.0f), nullptr, glm::vec2(1.0f), "_Color"},
    {"additive", "Additive", glm::vec4(1.0f), nullptr, glm::vec2(1.0f), "_TintColor"},
    {"smoke", "Transparent", glm::vec4(0.55f, 0.55f, 0.55f, 0.6f), nullptr, glm::vec2(1.0f), "_TintColor"},
}};

// Builds the material completely before touching out, so a failure at any key leaves the caller's
// material as it was. Unknown keys are errors unless they start with an underscore, which makes
// them parameters.
bool DecodeMaterialObject(const Json& value, std::shared_ptr<Material>& out, DecodeContext& context) {
    RenderScene& scene = context.runtime().renderScene();
    std::shared_ptr<Material> material;
    if (auto preset = value.find("preset"); preset != value.end()) {
        if (!preset->is_string())
            return context.Fail("preset: expected a material name, got " + preset->dump());
        material = CreatePresetMaterial(preset->get<std::string>(), scene);
        if (!material) return context.Fail("no material called '" + preset->get<std::string>() + "'");
    } else {
        material = std::make_shared<Material>();
    }
    for (const auto& [key, item] : value.items()) {
        // The preset was applied before the loop, so the other keys override it wherever "preset"
        // stands in the object.
        if (key == "preset") continue;
        if (key == "name") {
            if (!item.is_string()) return context.Fail("name: expected a text, got " + item.dump());
            material->SetName(item.get<std::string>());
            continue;
        }
        if (key == "shader") {
            Shader shader;
            if (!FieldCodec<Shader>::Decode(item, shader, context)) return false;
            // Decoding can succeed and still leave an empty shader, which a material may not have.
            if (!shader) return context.Fail("shader: a material needs a shader");
            material->SetShader(shader);
            continue;
        }
        if (!key.starts_with("_")) return context.Fail("a material has no field '" + key + "'");
        // The size check leaves a key that is nothing but the suffix, "_Offset", to be read as an
        // ordinary parameter, since no texture name would remain in front of it.
        const bool isOffset = key.ends_with(kOffsetSuffix) && key.size() > kOffsetSuffix.size();
        const bool isScale = key.ends_with(kScaleSuffix) && key.size() > kScaleSuffix.size();
        if (isOffset || isScale) {
            glm::vec2 pair{0.0f};
            if (!DecodeFloats(item, &pair.x, 2, 2, context)) return context.Fail(key + ": " + context.error);
            // "_MainTex_Offset" has 15 characters; without the 7 of the suffix, the 8 of
            // "_MainTex" remain.
            const std::string texture =
                key.substr(0, key.size() - (isOffset ? kOffsetSuffix : kScaleSuffix).size());
            if (isOffset) {
                material->SetTextureOffset(texture, pair);
            } else {
                material->SetTextureScale(texture, pair);
            }
        } else if (item.is_number()) {
            material->SetFloat(key, item.get<float>());
        } else if (item.is_array()) {
            // Alpha starts at 1, so a colour given as three numbers is opaque.
            glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
            if (!DecodeFloats(item, &color.x, 3, 4, context)) return context.Fail(key + ": " + context.error);
            material->SetColor(key, color);
        } else if (item.is_string() || item.is_null()) {
            Texture texture;
            if (!FieldCodec<Texture>::Decode(item, texture, context))
                return context.Fail(key + ": " + context.error);
            material->SetTexture(key, std::move(texture));
        } else {
            return context.Fail(key + ": expected a number, a colour or a texture, got " + item.dump());
        }
    }
    out = std::move(material);
    return true;
}

}  // namespace

// Each call builds a new material, so the caller may change the result without affecting other
// users of the preset.
std::shared_ptr<Material> CreatePresetMaterial(std::string_view name, RenderScene& scene) {
    for (const Preset& preset : kPresets) {
        if (name != preset.name) continue;
        auto material = std::make_shared<Material>(Shader::Find(preset.shader));
        material->SetName(preset.name);
        material->SetColor(preset.colorProperty, preset.color);
        if (preset.mainTexture) {
            // Without the texture the material gets no "_MainTex" property at all, and the scale
            // is skipped too, since setting it would create an empty slot.
            if (Texture texture = scene.FindTexture(preset.mainTexture)) {
                material->SetMainTexture(std::move(texture));
                material->SetTextureScale("_MainTex", preset.textureScale);
            }
        }
        if (name == "glow") material->SetColor("_EmissionColor", glm::vec4(1.0f, 0.8f, 0.4f, 1.0f));
        return material;
    }
    return nullptr;
}

const std::vector<std::string>& PresetMaterialNames() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid; the order is that of the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Preset& preset : kPresets)
            list.emplace_back(preset.name);
        return list;
    }();
    return names;
}

// Accepts null, a preset name or an object. out is written only on success.
bool FieldCodec<std::shared_ptr<Material>>::Decode(const Json& value, std::shared_ptr<Material>& out,
                                                   DecodeContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (value.is_string()) {
        std::string_view name = value.get_ref<const std::string&>();
        // The prefix has 9 characters and is optional: "material:camo" and "camo" name the same
        // preset. The view points into value's own string, so no copy is made.
        if (name.starts_with("material:")) name.remove_prefix(9);
        auto material = CreatePresetMaterial(name, context.runtime().renderScene());
        if (!material) return context.Fail("no material called '" + std::string(name) + "'");
        out = std::move(material);
        return true;
    }
    if (value.is_object()) return DecodeMaterialObject(value, out, context);
    return context.Fail("expected a material name or a material object, got " + value.dump());
}

// Presets are not written as such: the shader and every parameter are spelled out. Decode then
// starts from a plain material without parameters, so nothing is added that the original did not
// have.
Json FieldCodec<std::shared_ptr<Material>>::Encode(const std::shared_ptr<Material>& value, const Runtime&) {
    if (!value) return nullptr;
    Json object = Json::object();
    if (!value->name().empty()) object["name"] = value->name();
    object["shader"] = value->shader().name();
    for (const Material::Property& property : value->properties()) {
        switch (property.kind) {
            case Material::Property::Kind::Float:
                // A bare number decodes as a float and an array as a vector, so the JSON type
                // alone carries the kind.
                object[property.name] = property.value.x;
                break;
            case Material::Property::Kind::Vector:
                object[property.name] =
                    Json::array({property.value.x, property.value.y, property.value.z, property.value.w});
                break;
            case Material::Property::Kind::Texture:
                object[property.name] =
                    property.texture ? Json("tex:" + property.texture.name()) : Json(nullptr);
                // Offset and scale are left out at (0, 0) and (1, 1), the values a texture slot
                // has when nothing sets them.
                if (property.offset != glm::vec2(0.0f)) {
                    object[property.name + std::string(kOffsetSuffix)] =
                        Json::array({property.offset.x, property.offset.y});
                }
                if (property.scale != glm::vec2(1.0f)) {
                    object[property.name + std::string(kScaleSuffix)] =
                        Json::array({property.scale.x, property.scale.y});
                }
                break;
        }
    }
    return object;
}

}  // namespace engine

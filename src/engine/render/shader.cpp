/*
 * Resolves shader names against one fixed table and answers questions about blending, lighting and
 * image effects from it. A Shader holds only its name, so each query searches the table again, and
 * an empty handle falls back to opaque, unlit and not an image effect. The codec turns handles
 * into JSON and back through the same lookup.
 */
#include "engine/render/shader.h"
#include "engine/reflect/builtin_codecs.h"

#include <array>

namespace engine {

namespace {
struct ShaderTraits {
    const char* name;
    ShaderBlend blend;
    bool lit;
    bool imageEffect;
};

// Names() lists the shaders in this order. The array size must match the rows: a spare entry would
// have a null name, which FindTraits would then compare.
constexpr std::array<ShaderTraits, 7> kShaders = {{
    {"Standard", ShaderBlend::Opaque, true, false},
    {"Unlit", ShaderBlend::Opaque, false, false},
    {"Transparent", ShaderBlend::AlphaBlend, false, false},
    {"Additive", ShaderBlend::Additive, false, false},
    {"Destroyed", ShaderBlend::Opaque, true, false},
    {"NightVision", ShaderBlend::Opaque, false, true},
    {"DroneCamera", ShaderBlend::Opaque, false, true},
}};

// Exact, case-sensitive match; null when the table has no such name.
const ShaderTraits* FindTraits(std::string_view name) {
    for (const ShaderTraits& traits : kShaders) {
        if (name == traits.name) return &traits;
    }
    return nullptr;
}
}  // namespace

Shader Shader::Find(std::string_view name) {
    const ShaderTraits* traits = FindTraits(name);
    return traits ? Shader(traits->name) : Shader();
}

const std::vector<std::string>& Shader::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ShaderTraits& traits : kShaders)
            list.emplace_back(traits.name);
        return list;
    }();
    return names;
}

ShaderBlend Shader::blend() const {
    const ShaderTraits* traits = FindTraits(name_);
    return traits ? traits->blend : ShaderBlend::Opaque;
}

bool Shader::isLit() const {
    const ShaderTraits* traits = FindTraits(name_);
    return traits && traits->lit;
}

bool Shader::isImageEffect() const {
    const ShaderTraits* traits = FindTraits(name_);
    return traits && traits->imageEffect;
}

bool FieldCodec<Shader>::Decode(const Json& value, Shader& out, DecodeContext& context) {
    if (value.is_null()) {
        out = Shader();
        return true;
    }
    if (!value.is_string()) return context.Fail("expected a shader name, got " + value.dump());
    std::string_view name = value.get_ref<const std::string&>();
    // "shader:Unlit" and "Unlit" thus decode alike. On failure out keeps its old value.
    if (name.starts_with("shader:")) name.remove_prefix(7);
    Shader shader = Shader::Find(name);
    if (!shader) return context.Fail("no shader called '" + std::string(name) + "'");
    out = shader;
    return true;
}

// An empty handle is written as null, which Decode reads back as an empty handle.
Json FieldCodec<Shader>::Encode(const Shader& value, const Runtime&) {
    if (!value) return nullptr;
    return "shader:" + value.name();
}

}  // namespace engine

#include "engine/render/texture.h"

#include <atomic>
#include <cassert>

#include "engine/reflect/builtin_codecs.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
const std::string kNoName;

// Reads "PREFIX:NAME"; false (with the error set) for anything else but null.
bool DecodeName(const Json& value, std::string_view prefix, std::string& name, DecodeContext& context) {
    if (!value.is_string() || !value.get<std::string>().starts_with(prefix)) {
        return context.Fail("expected \"" + std::string(prefix) + "NAME\" or null, got " + value.dump());
    }
    name = value.get<std::string>().substr(prefix.size());
    return true;
}
}  // namespace

Texture Texture::Create(std::string name, glm::ivec2 size, std::vector<uint8_t> rgba) {
    assert(rgba.size() == static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4 && "pixel count");
    auto asset = std::make_shared<Asset>();
    asset->name = std::move(name);
    asset->size = size;
    asset->owned = std::move(rgba);
    asset->pixels = asset->owned.data();
    asset->id = nextTextureId.fetch_add(1);
    Texture texture;
    texture.asset_ = std::move(asset);
    return texture;
}

Texture Texture::Borrow(std::string name, glm::ivec2 size, const uint8_t* rgba) {
    auto asset = std::make_shared<Asset>();
    asset->name = std::move(name);
    asset->size = size;
    asset->pixels = rgba;
    asset->id = nextTextureId.fetch_add(1);
    Texture texture;
    texture.asset_ = std::move(asset);
    return texture;
}

const std::string& Texture::name() const {
    return asset_ ? asset_->name : kNoName;
}

bool FieldCodec<Texture>::Decode(const Json& value, Texture& out, DecodeContext& context) {
    if (value.is_null()) {
        out = Texture();
        return true;
    }
    std::string name;
    if (!DecodeName(value, "tex:", name, context)) return false;
    Texture texture = context.runtime().renderScene().FindTexture(name);
    if (!texture) return context.Fail("no texture called '" + name + "'");
    out = std::move(texture);
    return true;
}

Json FieldCodec<Texture>::Encode(const Texture& value, const Runtime&) {
    if (!value) return nullptr;
    return "tex:" + value.name();
}

bool FieldCodec<Sprite>::Decode(const Json& value, Sprite& out, DecodeContext& context) {
    if (value.is_null()) {
        out = Sprite();
        return true;
    }
    std::string name;
    if (!DecodeName(value, "sprite:", name, context)) return false;
    Sprite sprite = context.runtime().renderScene().FindSprite(name);
    if (!sprite) return context.Fail("no sprite called '" + name + "'");
    out = std::move(sprite);
    return true;
}

Json FieldCodec<Sprite>::Encode(const Sprite& value, const Runtime&) {
    if (!value) return nullptr;
    return "sprite:" + value.name();
}

}  // namespace engine

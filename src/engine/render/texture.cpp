/*
 * Keeps images behind shared texture handles, with pixels either supplied up front or produced by
 * a draw function on first need. Asking for the size or the pixels runs that function under the
 * asset's mutex; released pixels are drawn again when next requested, while the size is
 * remembered. The codecs store textures and sprites as prefixed names and look them up in the
 * runtime's render scene.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <cassert>

#include "engine/reflect/builtin_codecs.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Atomic, so textures created on different threads still get distinct ids; counting starts at 1,
// so 0 is not handed out at first.
std::atomic<uint64_t> nextTextureId{1};
// Gives name() something lasting to refer to when the handle is empty.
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
    // Four bytes per pixel: a 2 by 2 image needs 16.
    assert(rgba.size() == static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4 && "pixel count");
    auto asset = std::make_shared<Asset>();
    asset->name = std::move(name);
    asset->id = nextTextureId.fetch_add(1);
    asset->measured = true;
    asset->size = size;
    asset->pixels = std::move(rgba);
    Texture texture;
    texture.asset_ = std::move(asset);
    return texture;
}

Texture Texture::Drawn(std::string name, std::function<ImageData()> draw) {
    auto asset = std::make_shared<Asset>();
    asset->name = std::move(name);
    asset->id = nextTextureId.fetch_add(1);
    asset->draw = std::move(draw);
    Texture texture;
    texture.asset_ = std::move(asset);
    return texture;
}

// Call with the mutex held. Does nothing if pixels are present or there is no draw function.
void Texture::Asset::EnsurePixels() const {
    if (!pixels.empty() || !draw) return;
    ImageData image = draw();
    // A failed drawing leaves the pixels empty, so pixels() returns null and the next request
    // draws again.
    if (!image.IsValid()) image = ImageData{};
    assert((!measured || size == glm::ivec2(image.width, image.height)) && "a drawn image keeps its size");
    measured = true;
    size = glm::ivec2(image.width, image.height);
    pixels = std::move(image.pixels);
}

glm::ivec2 Texture::size() const {
    if (!asset_) return glm::ivec2(0);
    std::lock_guard lock(asset_->mutex);
    // Once measured, the size is answered without drawing, even after ReleasePixels.
    if (!asset_->measured) asset_->EnsurePixels();
    return asset_->size;
}

const uint8_t* Texture::pixels() const {
    if (!asset_) return nullptr;
    std::lock_guard lock(asset_->mutex);
    asset_->EnsurePixels();
    // The pointer is good only until the pixels are released.
    return asset_->pixels.empty() ? nullptr : asset_->pixels.data();
}

void Texture::ReleasePixels() const {
    // Pixels without a draw function could not be rebuilt, so they are kept.
    if (!asset_ || !asset_->draw) return;
    std::lock_guard lock(asset_->mutex);
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(asset_->pixels);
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
    // Failing here, before the assignment, leaves out unchanged.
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

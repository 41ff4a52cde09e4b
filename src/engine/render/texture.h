#pragma once
// Handles to RGBA images the renderer samples: textures of materials ("tex:camo") and UI sprites
// ("sprite:crosshair_mg"). Copies share the pixels; the renderer keeps one GPU copy per image.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/field_codec.h"
#include "engine/render/procedural/image_data.h"

namespace engine {

class Texture {
  public:
    Texture() = default;
    /// An image made in code: width × height straight RGBA8 pixels, top row first.
    static Texture Create(std::string name, glm::ivec2 size, std::vector<uint8_t> rgba);
    /// An image that `draw` makes, the same every time (a picture of the texture library): it is drawn only
    /// when its size or pixels are first asked for (a headless run never does), and ReleasePixels lets go of
    /// the pixels until they are asked for again. `draw` returns an empty image for a name it does not know.
    static Texture Drawn(std::string name, std::function<ImageData()> draw);

    explicit operator bool() const { return asset_ != nullptr; }
    /// Empty for an empty handle.
    const std::string& name() const;
    /// Pixels; (0, 0) for an empty handle.
    glm::ivec2 size() const;
    /// width × height × 4 bytes, top row first; null for an empty handle. Valid until ReleasePixels.
    const uint8_t* pixels() const;
    /// Frees the pixels of a drawn image, once whoever needed them (the renderer) has its own copy; an image
    /// made in code keeps them.
    void ReleasePixels() const;
    /// Distinct for every image made in this process; 0 for an empty handle.
    uint64_t id() const { return asset_ ? asset_->id : 0; }
    /// Lets a cache notice when the last handle to an image made in code is gone.
    std::weak_ptr<const void> lifetime() const { return asset_; }

    friend bool operator==(const Texture& a, const Texture& b) { return a.id() == b.id(); }

  private:
    struct Asset {
        std::string name;
        uint64_t id = 0;
        std::function<ImageData()> draw;  // empty for an image made in code
        mutable std::mutex mutex;
        mutable bool measured = false;  // the size is known
        mutable glm::ivec2 size{0};
        mutable std::vector<uint8_t> pixels;
        /// Draws the image unless its pixels are there; the mutex is held.
        void EnsurePixels() const;
    };
    std::shared_ptr<const Asset> asset_;
};

/// A UI image by name; the UI passes the name to the renderer in its drawing list.
class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(Texture image) : image_(std::move(image)) {}
    explicit operator bool() const { return static_cast<bool>(image_); }
    const std::string& name() const { return image_.name(); }
    /// Pixel size of the whole sprite.
    glm::ivec2 size() const { return image_.size(); }
    const Texture& image() const { return image_; }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.image_ == b.image_; }

  private:
    Texture image_;
};

/// Data says "tex:NAME" for a texture of the library, or null.
template <>
struct FieldCodec<Texture> {
    static bool Decode(const Json& value, Texture& out, DecodeContext& context);
    static Json Encode(const Texture& value, const Runtime& runtime);
};

/// Data says "sprite:NAME" for a sprite of the library, or null.
template <>
struct FieldCodec<Sprite> {
    static bool Decode(const Json& value, Sprite& out, DecodeContext& context);
    static Json Encode(const Sprite& value, const Runtime& runtime);
};

}  // namespace engine

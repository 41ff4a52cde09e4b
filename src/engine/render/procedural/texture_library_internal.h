#pragma once
// Private to the texture library: the canvas sprites are painted on, seamless noise, and the builders.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/procedural/image_data.h"

namespace engine::textures {

/// Signed distances in pixels (negative inside) for the shapes sprites are made of.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
float DistanceToPolygon(glm::vec2 p, std::span<const glm::vec2> corners);
float DistanceToRoundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius,
                           float turnDegrees = 0.0f);

/// Floating-point RGBA canvas in pixel coordinates (origin at the top-left corner, y down, pixel centres at
/// +0.5). Shapes are painted over what is there with coverage from their distance field, so every edge is
/// anti-aliased to within a pixel. Angles are degrees clockwise from straight up, as on a clock face.
class SpriteCanvas {
  public:
    SpriteCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 Center() const { return glm::vec2(width_, height_) * 0.5f; }

    /// Paints shade(p) over every pixel in [lo, hi) by the coverage of distance(p).
    template <class Distance, class Shade>
    void Fill(glm::vec2 lo, glm::vec2 hi, const Distance& distance, const Shade& shade) {
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
        const int x1 = std::min(width_, static_cast<int>(std::ceil(hi.x)) + 1);
        const int y1 = std::min(height_, static_cast<int>(std::ceil(hi.y)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                if (coverage > 0.0f) Blend(x, y, shade(p), coverage);
            }
        }
    }
    /// As Fill with one colour.
    template <class Distance>
    void Fill(glm::vec2 lo, glm::vec2 hi, const Distance& distance, const glm::vec4& color) {
        Fill(lo, hi, distance, [&](glm::vec2) { return color; });
    }
    /// Every pixel, shaded per pixel.
    template <class Shade>
    void Paint(const Shade& shade) {
        Fill(
            glm::vec2(0.0f), glm::vec2(width_, height_), [](glm::vec2) { return -1.0f; }, shade);
    }

    void Disc(glm::vec2 center, float radius, const glm::vec4& color);
    void Ring(glm::vec2 center, float radius, float thickness, const glm::vec4& color);
    /// Part of a ring from one clock angle clockwise to another, with square ends.
    void Arc(glm::vec2 center, float radius, float thickness, float fromDegrees, float toDegrees,
             const glm::vec4& color);
    /// A stroke with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& color);
    void Box(glm::vec2 center, glm::vec2 half, float cornerRadius, const glm::vec4& color,
             float turnDegrees = 0.0f);
    void BoxOutline(glm::vec2 center, glm::vec2 half, float cornerRadius, float thickness,
                    const glm::vec4& color, float turnDegrees = 0.0f);
    /// Any simple polygon, convex or not.
    void Polygon(std::span<const glm::vec2> corners, const glm::vec4& color);
    void PolygonOutline(std::span<const glm::vec2> corners, float thickness, const glm::vec4& color);

    /// The finished image, straight alpha; fully transparent pixels carry the colour of nearby paint so
    /// filtering does not darken edges. The canvas is clear again afterwards.
    ImageData Finish(ImageBorder border = {}, bool tiles = false);

  private:
    void Blend(int x, int y, const glm::vec4& color, float coverage);

    int width_;
    int height_;
    std::vector<glm::vec4> premultiplied_;
};

/// Point on a circle at a clock angle: 0 straight up, 90 to the right.
glm::vec2 OnClock(glm::vec2 center, float radius, float degrees);

/// Seeded gradient noise that repeats every `period` lattice cells (rounded up to a power of two), so
/// textures made from it tile.
class TileNoise {
  public:
    /// octaves: how many layers Fractal sums, each at twice the frequency of the one before.
    TileNoise(uint32_t seed, int period, int octaves = 1);
    /// The first layer at p (in lattice cells), in [0, 1].
    float At(glm::vec2 p) const;
    /// All layers summed with halving weight (each still seamless), in [0, 1].
    float Fractal(glm::vec2 p) const;

  private:
    float Octave(glm::vec2 p, std::size_t octave) const;

    int period_;
    std::vector<std::vector<glm::vec2>> gradients_;  // per layer, (period * 2^layer)² lattice gradients
};

/// A small seeded generator for layouts (crack paths, splats).
class Dice {
  public:
    explicit Dice(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    /// Uniform in [lo, hi].
    float Range(float lo, float hi);

  private:
    uint32_t state_;
};

// Builders by family.
ImageData BuildWhite();
ImageData BuildNoise();
ImageData BuildTerrainDetail();
ImageData BuildCamouflage();
ImageData BuildConcrete();
ImageData BuildCrater();
ImageData BuildBulletHole();
ImageData BuildBlood();
ImageData BuildParticle();
ImageData BuildSmoke();
ImageData BuildMuzzleFlash();

ImageData BuildMachineGunCrosshair(int model);
ImageData BuildMissileCrosshair(int model);
ImageData BuildRocketCrosshair();
ImageData BuildLockOnCrosshair();
enum class Scope { MachineGun, Missile, Rocket };
ImageData BuildScopeOverlay(Scope scope);
ImageData BuildLockSign();
ImageData BuildLockOverlay();
enum class Side { Enemy, Friend, Selector, Missile };
ImageData BuildMarker(Side side);
ImageData BuildArrow(Side side);
ImageData BuildMapIcon(Side side);
ImageData BuildMapPlayer();
ImageData BuildRadarCircle();
ImageData BuildRadarSweep();
ImageData BuildGlassCrack(uint32_t seed);
ImageData BuildNightVisionMask();

ImageData BuildRoundedButton();
ImageData BuildCircleButton();
ImageData BuildPanel();
ImageData BuildBarBackground();
ImageData BuildBarFill();
enum class WeaponIcon { Gun, Missile, Rocket, LockOn };
ImageData BuildWeaponIcon(WeaponIcon icon);
ImageData BuildStar(bool filled);
ImageData BuildTick();
enum class MenuIcon { Sound, Music, Padlock };
ImageData BuildMenuIcon(MenuIcon icon);
/// A page marker of a paged list; the current page's is larger and gold.
ImageData BuildPageDot(bool current);

}  // namespace engine::textures

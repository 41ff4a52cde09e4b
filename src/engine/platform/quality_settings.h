#pragma once
// The quality levels a player or a menu picks: 0 "Low", 1 "Medium", 2 "High". The renderer reads the current
// level's render scale, particle budget, cosmetic effects and flat stand-ins for small meshes every frame, so
// a change shows on the next one.
#include <string_view>

namespace engine {

struct QualityLevel {
    std::string_view name;
    /// Fraction of the window's pixels the 3D view is drawn at before it is scaled up, in (0, 1].
    float renderScale;
    /// Most live particles over all systems; emitters beyond it skip new particles.
    int particleBudget;
    /// Grain, scan lines and similar looks that carry no game information (night vision is never dropped).
    bool cosmeticEffects;
    /// Meshes that span at most this many pixels of the 3D view draw as a flat picture of themselves seen
    /// from about the same side; 0 draws every mesh as triangles.
    float impostorPixels;
};

class QualitySettings {
  public:
    static constexpr int kLevelCount = 3;
    static constexpr int kLow = 0;
    static constexpr int kMedium = 1;
    static constexpr int kHigh = 2;
    /// A desktop with a graphics card draws the full picture unless told otherwise.
    static constexpr int kDefaultLevel = kHigh;

    int level() const { return level_; }
    /// Levels outside 0..2 are clamped to the nearest one.
    void SetLevel(int level);
    /// The level a device starts at, from its GL renderer's name: Low on a software rasterizer ("llvmpipe",
    /// "softpipe"), which draws every pixel on the CPU, else kDefaultLevel.
    static int DeviceDefaultLevel(std::string_view glRenderer);
    /// Starts at DeviceDefaultLevel(glRenderer) unless a level has already been set, which stays.
    void UseDeviceDefault(std::string_view glRenderer);
    const QualityLevel& current() const { return Describe(level_); }

    /// The settings of a level, clamped to 0..2.
    static const QualityLevel& Describe(int level);
    /// The level with this exact name ("Low", "Medium", "High"), or -1.
    static int FindLevel(std::string_view name);

  private:
    int level_ = kDefaultLevel;
    bool chosen_ = false;
};

}  // namespace engine

#include "engine/platform/quality_settings.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The post pass dominates a software-rendered frame, so Low and Medium shrink the picture first; a crowd of
// distant units is the next cost, since a software vertex stage runs on one core.
constexpr std::array<QualityLevel, QualitySettings::kLevelCount> kLevels = {{
    {"Low", 0.5f, 600, false, 80.0f},
    {"Medium", 0.8f, 1500, true, 48.0f},
    {"High", 1.0f, 4000, true, 0.0f},
}};

}  // namespace

void QualitySettings::SetLevel(int level) {
    level_ = std::clamp(level, 0, kLevelCount - 1);
    chosen_ = true;
}

int QualitySettings::DeviceDefaultLevel(std::string_view glRenderer) {
    const bool software = glRenderer.find("llvmpipe") != std::string_view::npos ||
                          glRenderer.find("softpipe") != std::string_view::npos;
    return software ? kLow : kDefaultLevel;
}

void QualitySettings::UseDeviceDefault(std::string_view glRenderer) {
    if (!chosen_) level_ = DeviceDefaultLevel(glRenderer);
}

const QualityLevel& QualitySettings::Describe(int level) {
    return kLevels[static_cast<size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

int QualitySettings::FindLevel(std::string_view name) {
    for (int level = 0; level < kLevelCount; ++level) {
        if (kLevels[static_cast<size_t>(level)].name == name) return level;
    }
    return -1;
}

}  // namespace engine

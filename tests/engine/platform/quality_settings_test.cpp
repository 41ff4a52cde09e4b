// Quality levels: their names, the settings the renderer reads, and levels out of range.
#include <gtest/gtest.h>

#include "engine/platform/quality_settings.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::QualitySettings;

// Checks the table of quality levels and how a live runtime selects from it. The first test walks
// the levels upwards and compares each with the one below, so the order of the table matters:
// render scale and particle budget must rise strictly. The second test sets levels on a runtime's
// own settings object.
TEST(QualitySettings, ThreeNamedLevelsEachCheaperThanTheOneAbove) {
    const char* names[] = {"Low", "Medium", "High"};
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        EXPECT_EQ(QualitySettings::Describe(level).name, names[level]);
        EXPECT_EQ(QualitySettings::FindLevel(names[level]), level);
        const engine::QualityLevel& settings = QualitySettings::Describe(level);
        EXPECT_GT(settings.renderScale, 0.0f);
        EXPECT_LE(settings.renderScale, 1.0f);
        if (level > 0) {
            const engine::QualityLevel& below = QualitySettings::Describe(level - 1);
            EXPECT_GT(settings.renderScale, below.renderScale);
            EXPECT_GT(settings.particleBudget, below.particleBudget);
            // A finer level draws fewer meshes as flat pictures; none draws more.
            if (below.impostorPixels > 0.0f) {
                // Skipped once the level below is already at 0, since no smaller value is
                // possible.
                EXPECT_LT(settings.impostorPixels, below.impostorPixels);
            }
        }
    }
    // Names match by exact case; an unknown one gives -1.
    EXPECT_EQ(QualitySettings::FindLevel("high"), -1);
    EXPECT_EQ(QualitySettings::Describe(QualitySettings::kHigh).renderScale, 1.0f);
    EXPECT_EQ(QualitySettings::Describe(QualitySettings::kHigh).impostorPixels, 0.0f);
}

TEST(QualitySettings, SettingALevelClampsItAndTheRuntimeStartsAtTheDefault) {
    engine::Runtime runtime;
    QualitySettings& quality = runtime.platform().quality();
    EXPECT_EQ(quality.level(), QualitySettings::kDefaultLevel);
    struct Case {
        int asked;
        int level;
    };
    // Out-of-range requests land on the nearest end: -3 becomes 0 and 7 becomes 2.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-3, 0}, Case{7, 2}}) {
        quality.SetLevel(c.asked);
        EXPECT_EQ(quality.level(), c.level) << "asked " << c.asked;
        EXPECT_EQ(quality.current().name, QualitySettings::Describe(c.level).name);
    }
}

}  // namespace

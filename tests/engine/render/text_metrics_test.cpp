// Measuring and breaking text with the game's fonts, without GL.
#include "engine/render/text_metrics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextMetrics, WrappingKeepsEveryLineWithinTheWidth) {
    ASSERT_TRUE(TextMetrics::HasFonts()) << "fonts-dejavu-core is not installed";
    const std::string text = "Destroy the tank column before it reaches the bridge over the river";
    const float unwrapped = TextMetrics::LineWidth(text, 20.0f);
    const std::vector<TextLine> lines = TextMetrics::BreakLines(text, 20.0f, 200.0f);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const TextLine& line : lines) {
        EXPECT_LE(line.width, 200.0f) << line.text;
        EXPECT_NEAR(line.width, TextMetrics::LineWidth(line.text, 20.0f), 0.5f);
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    // No word is lost or split; only the spaces at the breaks go.
    EXPECT_EQ(joined, text);
    const glm::vec2 size = TextMetrics::Measure(text, 20.0f, 200.0f);
    EXPECT_LE(size.x, 200.0f);
    EXPECT_FLOAT_EQ(size.y, TextMetrics::LineHeight(20.0f) * static_cast<float>(lines.size()));
    EXPECT_FLOAT_EQ(TextMetrics::Measure(text, 20.0f).x, unwrapped);
}

TEST(TextMetrics, LineBreaksLongWordsAndEmptyText) {
    const std::vector<TextLine> lines =
        TextMetrics::BreakLines("first\n\nsupercalifragilistic word", 16.0f, 40.0f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "first");
    EXPECT_EQ(lines[1].text, "");
    // A word wider than the width stays whole on its own line.
    EXPECT_EQ(lines[2].text, "supercalifragilistic");
    EXPECT_GT(lines[2].width, 40.0f);
    EXPECT_EQ(lines[3].text, "word");
    EXPECT_EQ(TextMetrics::Measure("", 16.0f), glm::vec2(0.0f));
    // Two spaces inside a line stay two spaces.
    EXPECT_EQ(TextMetrics::BreakLines("a  b", 16.0f)[0].text, "a  b");
}

TEST(TextMetrics, SizesGrowWithThePixelSizeAndBoldIsWider) {
    const float small = TextMetrics::LineWidth("MISSION COMPLETE", 12.0f);
    const float large = TextMetrics::LineWidth("MISSION COMPLETE", 36.0f);
    EXPECT_NEAR(large / small, 3.0f, 0.3f);
    EXPECT_GT(TextMetrics::LineWidth("MISSION COMPLETE", 36.0f, true), large);
    EXPECT_GT(TextMetrics::LineHeight(36.0f), 36.0f);
    // Text outside ASCII measures too.
    EXPECT_GT(TextMetrics::LineWidth("Größe ×2", 20.0f), 0.0f);
}

}  // namespace
}  // namespace engine

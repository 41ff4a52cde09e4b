#pragma once
// Text measurement and line breaking with the game's fonts (DejaVu Sans and DejaVu Sans Bold). Needs no GL
// and no window, so UI layout works the same headless; the renderer lays text out with the same rules.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextLine {
    std::string text;
    float width = 0.0f;  ///< pixels
};

class TextMetrics {
  public:
    /// Width and height in pixels of the text at pixelSize; lines break at '\n' and, when wrapWidth > 0, at
    /// word boundaries so no line is wider than wrapWidth (a single word that is wider stays whole).
    static glm::vec2 Measure(std::string_view text, float pixelSize, float wrapWidth = 0.0f,
                             bool bold = false);
    /// The lines Measure counts, in order, with their widths.
    static std::vector<TextLine> BreakLines(std::string_view text, float pixelSize, float wrapWidth = 0.0f,
                                            bool bold = false);
    /// Distance between baselines of two lines, in pixels.
    static float LineHeight(float pixelSize, bool bold = false);
    /// Width of one line of text without breaking, in pixels.
    static float LineWidth(std::string_view text, float pixelSize, bool bold = false);
    /// True when the font files could be opened; otherwise sizes are estimates from the character count.
    static bool HasFonts();
};

}  // namespace engine

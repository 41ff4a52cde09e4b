#pragma once
// The game's two fonts at the sizes asked for, with cached glyph metrics. Shared by text measurement and the
// renderer's glyph atlas so that layout and drawing agree to the pixel.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct GlyphMetrics {
    int minX = 0;  ///< left edge from the pen, pixels
    int maxX = 0;
    int minY = 0;  ///< bottom edge above the baseline (negative below)
    int maxY = 0;
    int advance = 0;
    bool present = false;  ///< the font has the glyph
};

/// One font at one pixel size. Without the font file it estimates sizes from the character count.
class FontFace {
  public:
    FontFace(TTF_Font* font, int pixelSize, bool bold);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    TTF_Font* font() const { return font_; }
    int pixelSize() const { return pixelSize_; }
    bool bold() const { return bold_; }
    int ascent() const { return ascent_; }
    int lineSkip() const { return lineSkip_; }
    const GlyphMetrics& Glyph(char32_t codepoint);
    int Kerning(char32_t previous, char32_t codepoint) const;
    /// Pixels from the pen at the start of text to the pen after its last character.
    int Width(const std::u32string& text);

  private:
    TTF_Font* font_;
    int pixelSize_;
    bool bold_;
    int ascent_ = 0;
    int lineSkip_ = 0;
    std::unordered_map<char32_t, GlyphMetrics> glyphs_;
};

/// The faces by size, opened on first use and kept for the life of the process (they never change).
FontFace& FindFontFace(float pixelSize, bool bold);
bool FontFilesAvailable();
/// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace engine

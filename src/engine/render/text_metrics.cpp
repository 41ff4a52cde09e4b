/*
 * Measures text and breaks it into lines, using SDL_ttf when the fonts open and estimates
 * proportional to the size when they do not. A process-wide registry starts the library on first
 * use and keeps one FontFace per rounded size and weight, and each face caches its glyph metrics.
 * Text is decoded from UTF-8 to code points for measuring and encoded again for the resulting
 * lines. Widths always come from FontFace::Width, so wrapping and measuring agree.
 */
#include "engine/render/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include <SDL_ttf.h>

#include <spdlog/spdlog.h>
#include "engine/render/font_cache_internal.h"

namespace engine {

namespace {
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 512;
// Without the font files: DejaVu Sans averages a little over half its size per character.
constexpr float kEstimatedAdvance = 0.58f;
// At size 20 the estimates round to an advance of 12, a line skip of 23 and an ascent of 19.
constexpr float kEstimatedLineSkip = 1.17f;
constexpr float kEstimatedAscent = 0.93f;

// The fonts are read-only resources shared by every runtime in the process, like the files they come from.
struct FontRegistry {
    // Held while the flags and the map are read or changed, by FindFontFace and
    // FontFilesAvailable.
    std::mutex mutex;
    bool initialised = false;
    bool available = false;
    // By size and bold. Entries are not removed, so the references FindFontFace returns last as
    // long as the registry.
    std::map<std::pair<int, bool>, std::unique_ptr<FontFace>> faces;

    // Expects the caller to hold the mutex.
    void Initialise() {
        if (initialised) return;
        // Set before anything is tried, so a failure is warned about once and not retried.
        initialised = true;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            spdlog::warn("text: cannot start SDL_ttf ({}); text sizes are estimates", TTF_GetError());
            return;
        }
        // Only the regular font is probed. If the bold one fails to open later, its face alone
        // falls back to estimates.
        TTF_Font* probe = TTF_OpenFont(kRegularFont, 12);
        if (!probe) {
            spdlog::warn("text: cannot open {} ({}); text sizes are estimates", kRegularFont, TTF_GetError());
            return;
        }
        TTF_CloseFont(probe);
        available = true;
    }
};

FontRegistry& Fonts() {
    static FontRegistry registry;
    return registry;
}

// Writes one to four bytes, six bits in each continuation byte: U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
}  // namespace

// Takes ownership of the font, which may be null; the face then works from estimates.
FontFace::FontFace(TTF_Font* font, int pixelSize, bool bold)
    : font_(font), pixelSize_(pixelSize), bold_(bold) {
    if (font_) {
        TTF_SetFontKerning(font_, 1);
        ascent_ = TTF_FontAscent(font_);
        lineSkip_ = TTF_FontLineSkip(font_);
    } else {
        ascent_ = static_cast<int>(std::lround(kEstimatedAscent * static_cast<float>(pixelSize)));
        lineSkip_ = static_cast<int>(std::lround(kEstimatedLineSkip * static_cast<float>(pixelSize)));
    }
}

FontFace::~FontFace() {
    if (font_) TTF_CloseFont(font_);
}

// Computes the metrics once per character. A character missing from an open font keeps the default
// metrics; the estimate applies only when there is no font at all.
const GlyphMetrics& FontFace::Glyph(char32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end()) return found->second;
    GlyphMetrics metrics;
    if (font_ && TTF_GlyphIsProvided32(font_, codepoint) &&
        TTF_GlyphMetrics32(font_, codepoint, &metrics.minX, &metrics.maxX, &metrics.minY, &metrics.maxY,
                           &metrics.advance) == 0) {
        metrics.present = true;
    } else if (!font_) {
        metrics.advance = static_cast<int>(std::lround(kEstimatedAdvance * static_cast<float>(pixelSize_)));
        metrics.maxX = metrics.advance;
        metrics.maxY = ascent_;
    }
    return glyphs_.emplace(codepoint, metrics).first->second;
}

// A previous of 0 marks the start of a line, where there is no pair to kern.
int FontFace::Kerning(char32_t previous, char32_t codepoint) const {
    if (!font_ || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint);
}

int FontFace::Width(const std::u32string& text) {
    int pen = 0;
    char32_t previous = 0;
    for (char32_t c : text) {
        pen += Kerning(previous, c) + Glyph(c).advance;
        previous = c;
    }
    return pen;
}

FontFace& FindFontFace(float pixelSize, bool bold) {
    FontRegistry& fonts = Fonts();
    std::lock_guard lock(fonts.mutex);
    fonts.Initialise();
    // Rounding lets nearby sizes share a face: 13.6 and 14.4 both use 14.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), kSmallestSize, kLargestSize);
    // Inserts a null pointer for a new key, which the branch below fills.
    auto& face = fonts.faces[{size, bold}];
    if (!face) {
        TTF_Font* font = fonts.available ? TTF_OpenFont(bold ? kBoldFont : kRegularFont, size) : nullptr;
        face = std::make_unique<FontFace>(font, size, bold);
    }
    return *face;
}

bool FontFilesAvailable() {
    FontRegistry& fonts = Fonts();
    std::lock_guard lock(fonts.mutex);
    fonts.Initialise();
    return fonts.available;
}

// Decodes leniently: a malformed sequence becomes a replacement character instead of an error.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 starts two bytes. A stray
        // continuation byte or 0xFF gives 0, which is invalid.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? (lead & 0x1F)
                     : length == 3 ? (lead & 0x0F)
                                   : (lead & 0x07);
        // Also catches a sequence cut off by the end of the text, before its missing bytes are
        // read.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 0x2) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Skips a single byte so decoding picks up at the next good one: 'a', 0xFF, 'b' gives
            // three characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::vector<TextLine> TextMetrics::BreakLines(std::string_view text, float pixelSize, float wrapWidth,
                                              bool bold) {
    FontFace& face = FindFontFace(pixelSize, bold);
    std::vector<TextLine> lines;
    // Empty text has no lines, so Measure reports zero height for it.
    if (text.empty()) return lines;
    const std::u32string all = DecodeUtf8(text);
    auto emit = [&](const std::u32string& line) {
        lines.push_back(TextLine{EncodeUtf8(line), static_cast<float>(face.Width(line))});
    };
    size_t start = 0;
    // The "<=" lets a trailing newline count: "a\n" gives "a" and then an empty line.
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string paragraph = all.substr(start, end - start);
        if (wrapWidth <= 0.0f || static_cast<float>(face.Width(paragraph)) <= wrapWidth) {
            emit(paragraph);
        } else {
            // Greedy word wrap: a line takes words while they fit; the space a line breaks at is dropped.
            std::u32string line;
            size_t position = 0;
            while (position < paragraph.size()) {
                size_t wordEnd = paragraph.find(U' ', position);
                if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
                const std::u32string word = paragraph.substr(position, wordEnd - position);
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                // The first word on a line is taken whatever its width, so an overlong word stays
                // whole. With room for five equal characters, "aa bb cc" grows to "aa bb", emits
                // it when "cc" does not fit, and goes on with "cc".
                if (!line.empty() && static_cast<float>(face.Width(candidate)) > wrapWidth) {
                    emit(line);
                    line = word;
                } else {
                    line = candidate;
                }
                position = wordEnd + 1;
            }
            // The loop emits a line only when the next word overflows it, so the last one is still
            // pending here.
            emit(line);
        }
        start = end + 1;
    }
    return lines;
}

// As wide as the widest line and as tall as the line count times the line skip, the same block
// height the renderer aligns by.
glm::vec2 TextMetrics::Measure(std::string_view text, float pixelSize, float wrapWidth, bool bold) {
    const std::vector<TextLine> lines = BreakLines(text, pixelSize, wrapWidth, bold);
    float width = 0.0f;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return glm::vec2(width, static_cast<float>(lines.size()) * LineHeight(pixelSize, bold));
}

float TextMetrics::LineHeight(float pixelSize, bool bold) {
    return static_cast<float>(FindFontFace(pixelSize, bold).lineSkip());
}

float TextMetrics::LineWidth(std::string_view text, float pixelSize, bool bold) {
    return static_cast<float>(FindFontFace(pixelSize, bold).Width(DecodeUtf8(text)));
}

// The first call may start SDL_ttf and probe for the font.
bool TextMetrics::HasFonts() {
    return FontFilesAvailable();
}

}  // namespace engine

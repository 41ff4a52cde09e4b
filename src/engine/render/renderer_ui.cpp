// The UI over the 3D view: quads (sprites, fills, rotation, clipping) and text from a glyph atlas, in as few
// draws as their order allows.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/render/font_cache_internal.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer_internal.h"
#include "engine/render/text_metrics.h"
#include "engine/render/ui_batch.h"

namespace engine::gl {

namespace {

// Draws that do not share a texture, a glyph mode or a clip are looked back over this far for one to join.
constexpr size_t kDrawsLookedBack = 8;

// Window pixels: min x, min y, max x, max y.
using Box = glm::vec4;

// Whether two boxes may share a pixel; a pixel of margin spares the rasterizer's rounding.
bool Overlap(const Box& a, const Box& b) {
    // The extra pixel counts near misses as overlaps: a box ending at x = 10 overlaps one starting
    // at 10.5, but not one starting at 11.
    return a.x < b.z + 1.0f && b.x < a.z + 1.0f && a.y < b.w + 1.0f && b.y < a.w + 1.0f;
}

// One draw call in the making: every vertex in it shares the texture, the shading mode and the
// clip, so Flush can issue it whole.
struct UiDraw {
    GLuint texture = 0;
    bool coverage = false;
    bool clipped = false;
    // Window pixels in the order of Box, y downwards; compared and applied only when clipped is
    // set.
    glm::vec4 clip{0.0f};
    Box bounds{0.0f};    // of all its runs
    size_t lastRun = 0;  // the latest of its runs; they link back through UiRun::previous
    size_t count = 0;    // vertices
};

// Vertices recorded together (a quad, a text) and the draw they joined.
struct UiRun {
    size_t draw;
    // Index into RendererState::uiVertices, which Flush reads but does not shrink, so it holds for
    // the painter's whole life.
    size_t first;
    size_t count;
    Box bounds;
    size_t previous;  // the run before it in the same draw, or kNone
};

// Serves as two markers: the end of a draw's chain of runs, and "no draw to join" in Record.
constexpr size_t kNone = static_cast<size_t>(-1);

constexpr int kTallestAtlas = 1024;  // pixels

// Starts the atlas over empty, twice as tall while it can grow.
void WipeAtlas(RendererState& s) {
    // A height of 256 goes to 512, then 1024, and from there on wiping only empties the atlas.
    s.atlasSize.y = std::min(kTallestAtlas, s.atlasSize.y * 2);
    const std::vector<uint8_t> blank(static_cast<size_t>(s.atlasSize.x * s.atlasSize.y), 0);
    glBindTexture(GL_TEXTURE_2D, s.atlasTexture);
    // Rows of one-byte texels are tightly packed; GL's default alignment of 4 would misread widths
    // that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, s.atlasSize.x, s.atlasSize.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 blank.data());
    // Cached glyphs hold coordinates into the old contents and the old height, so they must go
    // together with the texture.
    s.glyphs.clear();
    // Starting at (1, 1) leaves a blank texel along the left and top edges.
    s.atlasPen = glm::ivec2(1);
    s.atlasShelfHeight = 0;
}

// Renders one glyph with SDL_ttf and packs its coverage into the atlas. False when the atlas is full.
bool RasterizeGlyph(RendererState& s, FontFace& face, char32_t codepoint, AtlasGlyph& glyph) {
    // Resetting first means every early "return true" below yields an invisible glyph. True stands
    // for "settled", even with nothing to draw, so the caller caches the blank instead of trying
    // again.
    glyph = AtlasGlyph{};
    if (!face.font() || codepoint == U' ' || codepoint == U'\t') return true;
    const GlyphMetrics& metrics = face.Glyph(codepoint);
    if (!metrics.present) return true;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font(), codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;
    // SDL_ttf puts the pen at column min(0, minX) and the baseline at row max(ascent, maxY).
    const glm::ivec2 penInSurface(-std::min(0, metrics.minX), std::max(face.ascent(), metrics.maxY));
    // Starts inside out, so the first inked pixel sets both corners; if no pixel has alpha, high
    // stays at -1 and the glyph counts as blank.
    glm::ivec2 low(surface->w, surface->h);
    glm::ivec2 high(-1, -1);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixels[y * surface->pitch + x * 4 + 3] == 0) continue;
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
        }
    }
    if (high.x < 0) {
        SDL_FreeSurface(surface);
        return true;
    }
    // Both corners are inclusive: ink in columns 3 to 7 is 5 wide.
    const glm::ivec2 size = high - low + 1;
    // Glyphs are packed left to right on shelves as tall as their tallest glyph, one texel apart.
    // In an atlas 512 wide, a 12 pixel glyph at pen x 500 needs 513 and so opens a new shelf.
    if (s.atlasPen.x + size.x + 1 > s.atlasSize.x) {
        s.atlasPen = glm::ivec2(1, s.atlasPen.y + s.atlasShelfHeight + 1);
        s.atlasShelfHeight = 0;
    }
    // A glyph wider than the atlas also ends here, which is why a retry on an emptied atlas can
    // still fail. The pen may already have moved to a new shelf; WipeAtlas resets it.
    if (size.x + 2 > s.atlasSize.x || s.atlasPen.y + size.y + 1 > s.atlasSize.y) {
        SDL_FreeSurface(surface);
        return false;
    }
    std::vector<uint8_t> coverage(static_cast<size_t>(size.x * size.y));
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            coverage[static_cast<size_t>(y * size.x + x)] =
                pixels[(low.y + y) * surface->pitch + (low.x + x) * 4 + 3];
        }
    }
    SDL_FreeSurface(surface);
    glBindTexture(GL_TEXTURE_2D, s.atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, s.atlasPen.x, s.atlasPen.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE,
                    coverage.data());
    const glm::vec2 atlas(s.atlasSize);
    // Normalised by the present atlas size, so these values go stale as soon as the atlas grows.
    glyph.uv = glm::vec4(glm::vec2(s.atlasPen) / atlas, glm::vec2(s.atlasPen + size) / atlas);
    glyph.size = size;
    // From the pen on the baseline to the first inked pixel: with the baseline at row 19 and ink
    // starting at row 5, y is -14, that is 14 pixels above the baseline.
    glyph.offset = low - penInSurface;
    glyph.visible = true;
    s.atlasPen.x += size.x + 1;
    s.atlasShelfHeight = std::max(s.atlasShelfHeight, size.y);
    return true;
}

// Turns one batch into draw calls. Quad and Text append triangles to the shared vertex list and
// Record assigns them to a draw; nothing reaches GL until Flush, which runs from Finish or when
// the glyph atlas fills up in the middle of a text.
class UiPainter {
  public:
    UiPainter(RendererState& state, RenderScene& scene, glm::ivec2 drawableSize, RenderStats& stats)
        : s_(state), scene_(scene), drawable_(drawableSize), stats_(stats) {
        // Runs refer to vertices by index, so the list starts empty here and then only grows until
        // the painter is done.
        s_.uiVertices.clear();
    }

    void Quad(const UiQuad& quad) {
        const size_t first = s_.uiVertices.size();
        // A quad without a sprite is a plain fill; Flush recognises the white texture and picks
        // the fill program for it.
        if (quad.sprite.empty()) {
            AppendQuadTriangles(quad, s_.uiVertices);
            Record(s_.whiteTexture, false, quad.hasClip, quad.clip, first);
            return;
        }
        // Neighbouring quads often show the same sprite, so the last lookup is kept. The initial
        // empty name cannot match by accident, since empty names have returned above.
        if (quad.sprite != lastSpriteName_) {
            lastSpriteName_ = quad.sprite;
            const Texture image = scene_.FindSprite(quad.sprite).image();
            lastSpriteTexture_ = s_.TextureFor(image);
            lastSpriteClearArea_ = &s_.ClearAreaFor(image);
        }
        AppendQuadTrianglesAround(quad, *lastSpriteClearArea_, s_.uiVertices);
        Record(lastSpriteTexture_, false, quad.hasClip, quad.clip, first);
    }

    void Text(const UiText& text) {
        if (text.text.empty() || text.color.a <= 0.0f) return;
        FontFace& face = FindFontFace(text.pixelSize, text.bold);
        const float width = text.max.x - text.min.x;
        // A wrap width of zero or less means no wrapping, so a box without width also keeps its
        // lines whole.
        const std::vector<TextLine> lines =
            TextMetrics::BreakLines(text.text, text.pixelSize, text.wrap ? width : 0.0f, text.bold);
        const float lineHeight = static_cast<float>(face.lineSkip());
        const float block = lineHeight * static_cast<float>(lines.size());
        // The nine alignments run row by row from the top left: 5 gives column 2 and row 1, which
        // is right-aligned and vertically centred. Values outside 0 to 8 are clamped to the
        // nearest end.
        const int column = std::clamp(text.alignment, 0, 8) % 3;
        const int row = std::clamp(text.alignment, 0, 8) / 3;
        const float top = row == 0   ? text.min.y
                          : row == 1 ? (text.min.y + text.max.y - block) * 0.5f
                                     : text.max.y - block;
        // Kept in members because Glyph may have to record the part of this text laid out so far,
        // with the same clip, before it wipes the atlas.
        textClipped_ = text.hasClip;
        textClip_ = text.clip;
        textStart_ = s_.uiVertices.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            const float left = column == 0   ? text.min.x
                               : column == 1 ? (text.min.x + text.max.x - lines[i].width) * 0.5f
                                             : text.max.x - lines[i].width;
            // Whole pixels keep the glyphs sharp.
            const glm::vec2 pen(std::round(left), std::round(top + lineHeight * static_cast<float>(i)) +
                                                      static_cast<float>(face.ascent()));
            AppendLine(face, lines[i].text, pen, text.color);
        }
        // Reads textStart_ rather than a local copy: Glyph moves it past the vertices it has
        // already flushed.
        Record(s_.atlasTexture, true, text.hasClip, text.clip, textStart_);
    }

    // Has to follow the last item, or whatever is still queued is never drawn.
    void Finish() {
        Flush();
        stats_.uiItems += items_;
    }

    void CountItem() { ++items_; }

  private:
    // Lays out one line with pen at the left end of its baseline. Kerning and advances add up as
    // in FontFace::Width, so the line comes out as wide as BreakLines measured it for alignment.
    void AppendLine(FontFace& face, const std::string& line, glm::vec2 pen, const glm::vec4& color) {
        char32_t previous = 0;
        float x = pen.x;
        for (char32_t c : DecodeUtf8(line)) {
            x += static_cast<float>(face.Kerning(previous, c));
            previous = c;
            // Use this reference only within the iteration: the next call may wipe the atlas and
            // clear the map it points into.
            const AtlasGlyph& glyph = Glyph(face, c);
            if (glyph.visible) {
                const glm::vec2 a(x + static_cast<float>(glyph.offset.x),
                                  pen.y + static_cast<float>(glyph.offset.y));
                const glm::vec2 b = a + glm::vec2(glyph.size);
                const UiVertex topLeft{a, {glyph.uv.x, glyph.uv.y}, color};
                const UiVertex topRight{{b.x, a.y}, {glyph.uv.z, glyph.uv.y}, color};
                const UiVertex bottomRight{b, {glyph.uv.z, glyph.uv.w}, color};
                const UiVertex bottomLeft{{a.x, b.y}, {glyph.uv.x, glyph.uv.w}, color};
                // Two triangles that share the diagonal from top left to bottom right.
                s_.uiVertices.insert(s_.uiVertices.end(),
                                     {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
            }
            // Invisible characters such as spaces still advance the pen.
            x += static_cast<float>(face.Glyph(c).advance);
        }
    }

    // Finds or rasterizes a glyph. The address of the face can serve as a key because the font
    // registry holds each face in place and does not drop it.
    const AtlasGlyph& Glyph(FontFace& face, char32_t c) {
        const auto key = std::make_pair(static_cast<const FontFace*>(&face), c);
        if (auto found = s_.glyphs.find(key); found != s_.glyphs.end()) return found->second;
        AtlasGlyph glyph;
        if (!RasterizeGlyph(s_, face, c, glyph)) {
            // The atlas is full: draw what is queued (it still points into the old atlas), then start afresh.
            Record(s_.atlasTexture, true, textClipped_, textClip_, textStart_);
            Flush();
            WipeAtlas(s_);
            // The flushed vertices remain in the list, so the text's start moves past them;
            // otherwise the closing Record in Text would draw them a second time.
            textStart_ = s_.uiVertices.size();
            // A glyph that does not fit even the emptied atlas is cached as a blank, and the text
            // carries on without it.
            if (!RasterizeGlyph(s_, face, c, glyph)) glyph = AtlasGlyph{};
        }
        return s_.glyphs.emplace(key, glyph).first->second;
    }

    // Queues the vertices from `first` on. They join the latest draw of the same state that nothing queued
    // after it overlaps: blending in another order changes only pixels that two items share, so markers that
    // alternate an icon and a plain bar still draw in two calls instead of one per item.
    void Record(GLuint texture, bool coverage, bool clipped, const glm::vec4& clip, size_t first) {
        const size_t count = s_.uiVertices.size() - first;
        if (count == 0) return;
        Box bounds(s_.uiVertices[first].position, s_.uiVertices[first].position);
        for (size_t i = first; i < first + count; ++i) {
            const glm::vec2 p = s_.uiVertices[i].position;
            bounds = Box(glm::min(glm::vec2(bounds), p), glm::max(glm::vec2(bounds.z, bounds.w), p));
        }
        size_t join = kNone;
        // With draws [icon, bar], a new icon that touches no bar steps over the bar and joins draw
        // 0. If it touches a bar the search stops there and a third draw begins, keeping the icon
        // on top. The state is compared before the overlap because runs within a draw keep their
        // queued order, so joining a draw that it overlaps is harmless.
        for (size_t back = 0; back < std::min(draws_.size(), kDrawsLookedBack); ++back) {
            const size_t index = draws_.size() - 1 - back;
            const UiDraw& draw = draws_[index];
            if (draw.texture == texture && draw.coverage == coverage && draw.clipped == clipped &&
                (!clipped || draw.clip == clip)) {
                join = index;
                break;
            }
            if (Covers(draw, bounds)) break;
        }
        if (join == kNone) {
            join = draws_.size();
            // Added with no runs and no vertices; the code below then enters the first run just as
            // it does for a draw that was joined.
            draws_.push_back(UiDraw{texture, coverage, clipped, clip, bounds, kNone, 0});
        }
        // Taken only after the push_back, which may move the elements.
        UiDraw& draw = draws_[join];
        draw.bounds = Box(glm::min(glm::vec2(draw.bounds), glm::vec2(bounds)),
                          glm::max(glm::vec2(draw.bounds.z, draw.bounds.w), glm::vec2(bounds.z, bounds.w)));
        draw.count += count;
        // The run must store the old lastRun before the next line replaces it, or the chain that
        // Covers walks would break.
        runs_.push_back(UiRun{join, first, count, bounds, draw.lastRun});
        draw.lastRun = runs_.size() - 1;
    }

    // Whether a run of the draw may share a pixel with the box.
    bool Covers(const UiDraw& draw, const Box& box) const {
        // A cheap rejection first. The draw's bounds also span the gaps between its runs: two
        // icons at opposite corners cover the whole screen, so a hit here still needs the check of
        // each run.
        if (!Overlap(draw.bounds, box)) return false;
        for (size_t run = draw.lastRun; run != kNone; run = runs_[run].previous) {
            if (Overlap(runs_[run].bounds, box)) return true;
        }
        return false;
    }

    // Draws everything queued since the last flush.
    void Flush() {
        if (!draws_.empty()) {
            // Each draw's runs side by side, in the order they were queued.
            std::vector<size_t> start(draws_.size(), 0);
            // Running totals: draws of 6, 12 and 6 vertices start at 0, 6 and 18, in a buffer of
            // 24.
            for (size_t i = 1; i < draws_.size(); ++i)
                start[i] = start[i - 1] + draws_[i - 1].count;
            ordered_.resize(start.back() + draws_.back().count);
            // A copy to advance while filling; start itself is still needed for the draw calls.
            std::vector<size_t> cursor = start;
            for (const UiRun& run : runs_) {
                std::copy_n(s_.uiVertices.begin() + static_cast<std::ptrdiff_t>(run.first), run.count,
                            ordered_.begin() + static_cast<std::ptrdiff_t>(cursor[run.draw]));
                cursor[run.draw] += run.count;
            }
            glBindVertexArray(s_.uiVertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, s_.uiBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(UiVertex)),
                         ordered_.data(), GL_STREAM_DRAW);
            // Uniforms belong to a program and are set on the one in use, so each program has to
            // be bound in turn.
            for (Program* program : {&s_.uiProgram, &s_.uiFillProgram, &s_.uiGlyphProgram}) {
                program->Use();
                glUniform2f(program->Uniform("uScreenSize"), static_cast<float>(drawable_.x),
                            static_cast<float>(drawable_.y));
            }
            const Program* bound = &s_.uiGlyphProgram;  // the last one set up
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            // Colour is blended by source alpha, while the alpha already in the target stays as it
            // is.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glActiveTexture(GL_TEXTURE0);
            for (size_t i = 0; i < draws_.size(); ++i) {
                const UiDraw& draw = draws_[i];
                if (draw.clipped) {
                    // GL measures the scissor from the bottom edge, the clip from the top. At a
                    // height of 720, the clip (10, 20, 110, 70) becomes x 10, y 650, 100 wide and
                    // 50 high. An inverted clip is held at size zero, since GL rejects negative
                    // sizes.
                    const glm::ivec4 box = glm::ivec4(glm::round(draw.clip));
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(box.x, drawable_.y - box.w, std::max(0, box.z - box.x),
                              std::max(0, box.w - box.y));
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
                // Coverage is tested first, as glyphs need their own program whatever the texture;
                // of the rest, the white texture means a fill.
                const Program& program = draw.coverage                     ? s_.uiGlyphProgram
                                         : draw.texture == s_.whiteTexture ? s_.uiFillProgram
                                                                           : s_.uiProgram;
                if (&program != bound) program.Use();
                bound = &program;
                glBindTexture(GL_TEXTURE_2D, draw.texture);
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start[i]), static_cast<GLsizei>(draw.count));
                ++stats_.drawCalls;
            }
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            glBindVertexArray(0);
        }
        // Draws and runs index each other, so they are cleared together.
        draws_.clear();
        runs_.clear();
    }

    RendererState& s_;
    RenderScene& scene_;
    glm::ivec2 drawable_;
    RenderStats& stats_;
    std::vector<UiDraw> draws_;
    std::vector<UiRun> runs_;
    // Scratch space for Flush, a member so that a second flush can reuse its memory.
    std::vector<UiVertex> ordered_;
    // First vertex of the current text that has not been recorded yet.
    size_t textStart_ = 0;
    bool textClipped_ = false;
    glm::vec4 textClip_{0.0f};
    int items_ = 0;
    std::string lastSpriteName_;
    GLuint lastSpriteTexture_ = 0;
    // Null until the first sprite lookup; Quad reads it only after one.
    const ClearArea* lastSpriteClearArea_ = nullptr;
};

}  // namespace

// Hands the items to the painter in batch order, which decides what covers what; each item's index
// points into the quads or the texts depending on its kind. Items count in the stats even when
// they turn out to draw nothing.
void DrawUi(RendererState& s, RenderScene& scene, const UiBatch& batch, glm::ivec2 drawableSize,
            RenderStats& stats) {
    UiPainter painter(s, scene, drawableSize, stats);
    for (const UiBatch::Item& item : batch.items()) {
        painter.CountItem();
        if (item.kind == UiBatch::ItemKind::Quad) {
            painter.Quad(batch.quads()[item.index]);
        } else {
            painter.Text(batch.texts()[item.index]);
        }
    }
    painter.Finish();
}

}  // namespace engine::gl

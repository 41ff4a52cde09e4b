#include "engine/render/ui_geometry_internal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

struct Frame {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec4 uvRect;
    glm::vec2 pivot;  // pixels
    float cosine;
    float sine;
    glm::vec4 color;
};

// A point of the unrotated rectangle, with its texture coordinate, turned about the pivot.
UiVertex MakeVertex(const Frame& frame, glm::vec2 point) {
    const glm::vec2 size = frame.max - frame.min;
    const glm::vec2 share = (point - frame.min) / size;
    UiVertex vertex;
    vertex.uv = glm::vec2(frame.uvRect.x + share.x * (frame.uvRect.z - frame.uvRect.x),
                          frame.uvRect.y + share.y * (frame.uvRect.w - frame.uvRect.y));
    // Counter-clockwise on a screen whose y axis points down.
    const glm::vec2 d = point - frame.pivot;
    vertex.position = frame.pivot + glm::vec2(d.x * frame.cosine + d.y * frame.sine,
                                              -d.x * frame.sine + d.y * frame.cosine);
    vertex.color = frame.color;
    return vertex;
}

void AppendRect(const Frame& frame, glm::vec2 a, glm::vec2 b, std::vector<UiVertex>& out) {
    const UiVertex topLeft = MakeVertex(frame, a);
    const UiVertex topRight = MakeVertex(frame, glm::vec2(b.x, a.y));
    const UiVertex bottomRight = MakeVertex(frame, b);
    const UiVertex bottomLeft = MakeVertex(frame, glm::vec2(a.x, b.y));
    out.insert(out.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

// The point where the ray from the centre at `angle` leaves the rectangle, with the angle measured in the
// rectangle's own square proportions so a quarter fill always reaches a corner.
glm::vec2 BoundaryPoint(glm::vec2 center, glm::vec2 half, float angle) {
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return center + direction / reach * half;
}

void AppendRadial(const Frame& frame, int origin, float amount, bool clockwise, std::vector<UiVertex>& out) {
    // Angles in a y-down frame: 0 right, pi/2 bottom; growing angles turn clockwise on screen.
    constexpr float kOriginAngles[] = {glm::half_pi<float>(), 0.0f, -glm::half_pi<float>(), glm::pi<float>()};
    const float start = kOriginAngles[std::clamp(origin, 0, 3)];
    const float sweep = glm::two_pi<float>() * amount * (clockwise ? 1.0f : -1.0f);
    const glm::vec2 center = (frame.min + frame.max) * 0.5f;
    const glm::vec2 half = (frame.max - frame.min) * 0.5f;

    std::vector<float> angles{start};
    // Corners sit at odd multiples of a quarter turn's half; take those the sweep passes, in sweep order.
    const float quarter = glm::half_pi<float>();
    const float step = clockwise ? quarter : -quarter;
    float corner =
        quarter * 0.5f + quarter * (clockwise ? std::floor((start - quarter * 0.5f) / quarter) + 1.0f
                                              : std::ceil((start - quarter * 0.5f) / quarter) - 1.0f);
    while (clockwise ? corner < start + sweep : corner > start + sweep) {
        angles.push_back(corner);
        corner += step;
    }
    angles.push_back(start + sweep);

    const UiVertex middle = MakeVertex(frame, center);
    for (size_t i = 1; i < angles.size(); ++i) {
        out.push_back(middle);
        out.push_back(MakeVertex(frame, BoundaryPoint(center, half, angles[i - 1])));
        out.push_back(MakeVertex(frame, BoundaryPoint(center, half, angles[i])));
    }
}

// Whether a fill leaves part of the quad out.
bool IsCut(const UiQuad& quad) {
    const auto method = static_cast<UiFillMethod>(quad.fillMethod);
    return (method == UiFillMethod::Horizontal || method == UiFillMethod::Vertical ||
            method == UiFillMethod::Radial360) &&
           quad.fillAmount < 1.0f;
}

// Cutting a quad into pieces around its sprite's clear area: a software rasterizer sets up every triangle on
// one thread before its workers blend pixels, so each piece costs about as much as blending this many more
// pixels of the sprite (which a full-screen frame magnifies two to four times), and the cut weighs one
// against the other.
constexpr float kPieceCost = 512.0f;
// Rows one band of pieces may span at most, so that finding them stays linear in the image's height; bands
// alike are joined afterwards.
constexpr int kTallestBand = 64;

// Columns [begin, end) of one row.
struct Run {
    int begin;
    int end;
    bool operator==(const Run&) const = default;
};

// The runs of a row whose pixels are clear with their eight neighbours, so that filtering anywhere over them
// reads only clear pixels (`across` holds per pixel whether it and its left and right neighbours are clear).
std::vector<Run> DeepClearRuns(const std::vector<uint8_t>& across, glm::ivec2 size, int y) {
    const auto row = [&](int r) { return &across[static_cast<size_t>((r + size.y) % size.y) * size.x]; };
    const uint8_t* above = row(y - 1);
    const uint8_t* middle = row(y);
    const uint8_t* below = row(y + 1);
    std::vector<Run> runs;
    for (int x = 0; x < size.x; ++x) {
        if (!(above[x] && middle[x] && below[x])) continue;
        if (!runs.empty() && runs.back().end == x) {
            runs.back().end = x + 1;
        } else {
            runs.push_back({x, x + 1});
        }
    }
    return runs;
}

void Intersect(const std::vector<Run>& a, const std::vector<Run>& b, std::vector<Run>& both) {
    both.clear();
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const Run run{std::max(a[i].begin, b[j].begin), std::min(a[i].end, b[j].end)};
        if (run.begin < run.end) both.push_back(run);
        (a[i].end < b[j].end ? i : j) += 1;
    }
}

// The spans a band of `rows` rows draws around its clear runs: a run is left out where that saves more pixels
// than the piece it may add costs, and always at the image's sides, where it adds none.
void DrawnSpans(const std::vector<Run>& clearRuns, int rows, int width, std::vector<Run>& spans) {
    spans.clear();
    int x = 0;
    for (const Run& run : clearRuns) {
        const bool worth = run.begin == 0 || run.end == width ||
                           static_cast<float>((run.end - run.begin) * rows) > kPieceCost;
        if (!worth) continue;
        if (run.begin > x) spans.push_back({x, run.begin});
        x = run.end;
    }
    if (x < width) spans.push_back({x, width});
}

}  // namespace

void AppendQuadTriangles(const UiQuad& quad, std::vector<UiVertex>& out) {
    const glm::vec2 size = quad.max - quad.min;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const auto method = static_cast<UiFillMethod>(quad.fillMethod);
    const float amount = std::clamp(quad.fillAmount, 0.0f, 1.0f);
    const bool cut = IsCut(quad);
    if (cut && amount <= 0.0f) return;

    Frame frame;
    frame.min = quad.min;
    frame.max = quad.max;
    frame.uvRect = quad.uvRect;
    frame.pivot = quad.min + quad.pivot * size;
    const float radians = glm::radians(quad.rotationDegrees);
    frame.cosine = std::cos(radians);
    frame.sine = std::sin(radians);
    frame.color = quad.color;

    if (!cut) {
        AppendRect(frame, quad.min, quad.max, out);
        return;
    }
    switch (method) {
        case UiFillMethod::Horizontal:
            if (quad.fillOrigin == 1) {
                AppendRect(frame, glm::vec2(quad.max.x - size.x * amount, quad.min.y), quad.max, out);
            } else {
                AppendRect(frame, quad.min, glm::vec2(quad.min.x + size.x * amount, quad.max.y), out);
            }
            break;
        case UiFillMethod::Vertical:
            if (quad.fillOrigin == 1) {
                AppendRect(frame, quad.min, glm::vec2(quad.max.x, quad.min.y + size.y * amount), out);
            } else {
                AppendRect(frame, glm::vec2(quad.min.x, quad.max.y - size.y * amount), quad.max, out);
            }
            break;
        default:
            AppendRadial(frame, quad.fillOrigin, amount, quad.fillClockwise, out);
            break;
    }
}

ClearArea FindClearArea(glm::ivec2 size, const uint8_t* rgba) {
    if (!rgba || size.x <= 0 || size.y <= 0) return ClearArea{};
    // The sampler repeats the image: past an edge lies the opposite one.
    const auto clear = [&](int x, int y) {
        return rgba[(static_cast<size_t>(y) * size.x + static_cast<size_t>((x + size.x) % size.x)) * 4 + 3] ==
               0;
    };
    std::vector<uint8_t> across(static_cast<size_t>(size.x) * size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x)
            across[static_cast<size_t>(y) * size.x + x] = clear(x - 1, y) && clear(x, y) && clear(x + 1, y);
    }
    std::vector<std::vector<Run>> rows(static_cast<size_t>(size.y));
    for (int y = 0; y < size.y; ++y)
        rows[static_cast<size_t>(y)] = DeepClearRuns(across, size, y);

    // The cheapest cut into bands of rows, each drawn but for the runs clear in all its rows: best[b] is the
    // cost of rows [0, b) when a band ends at b, and that band starts at start[b].
    std::vector<Run> runs;
    std::vector<Run> scratch;
    std::vector<Run> spans;
    const auto bandCost = [&](int height) {
        DrawnSpans(runs, height, size.x, spans);
        float cost = kPieceCost * static_cast<float>(spans.size());
        for (const Run& span : spans)
            cost += static_cast<float>((span.end - span.begin) * height);
        return cost;
    };
    std::vector<float> best(static_cast<size_t>(size.y) + 1, std::numeric_limits<float>::max());
    std::vector<int> start(static_cast<size_t>(size.y) + 1, 0);
    best[0] = 0.0f;
    for (int top = 0; top < size.y; ++top) {
        runs = rows[static_cast<size_t>(top)];
        for (int bottom = top + 1; bottom <= std::min(size.y, top + kTallestBand); ++bottom) {
            if (bottom > top + 1) {
                Intersect(runs, rows[static_cast<size_t>(bottom - 1)], scratch);
                std::swap(runs, scratch);
            }
            const float cost = best[static_cast<size_t>(top)] + bandCost(bottom - top);
            if (cost < best[static_cast<size_t>(bottom)]) {
                best[static_cast<size_t>(bottom)] = cost;
                start[static_cast<size_t>(bottom)] = top;
            }
        }
    }
    std::vector<int> edges{size.y};
    while (edges.back() > 0)
        edges.push_back(start[static_cast<size_t>(edges.back())]);
    std::reverse(edges.begin(), edges.end());

    std::vector<glm::ivec4> rects;  // x0, y0, x1, y1 in pixels, ends excluded
    std::vector<Run> lastSpans;     // drawn by the band above, as rects from lastFirst on
    size_t lastFirst = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i];
        const int bottom = edges[i + 1];
        runs = rows[static_cast<size_t>(top)];
        for (int y = top + 1; y < bottom; ++y) {
            Intersect(runs, rows[static_cast<size_t>(y)], scratch);
            std::swap(runs, scratch);
        }
        DrawnSpans(runs, bottom - top, size.x, spans);
        // A band drawn like the one above only makes that one's pieces taller.
        if (i > 0 && spans == lastSpans) {
            for (size_t r = lastFirst; r < rects.size(); ++r)
                rects[r].w = bottom;
            continue;
        }
        lastFirst = rects.size();
        for (const Run& span : spans)
            rects.emplace_back(span.begin, top, span.end, bottom);
        lastSpans = spans;
    }

    ClearArea area;
    if (rects.size() == 1 && rects[0] == glm::ivec4(0, 0, size.x, size.y)) return area;
    area.imageSize = size;
    const glm::vec4 scale(size.x, size.y, size.x, size.y);
    for (const glm::ivec4& rect : rects)
        area.drawn.push_back(glm::vec4(rect) / scale);
    return area;
}

void AppendQuadTrianglesAround(const UiQuad& quad, const ClearArea& area, std::vector<UiVertex>& out) {
    const glm::vec2 size = quad.max - quad.min;
    const glm::vec2 uvFrom(quad.uvRect);
    const glm::vec2 uvSize = glm::vec2(quad.uvRect.z, quad.uvRect.w) - uvFrom;
    const glm::vec2 uvLow = glm::min(uvFrom, uvFrom + uvSize);
    const glm::vec2 uvHigh = glm::max(uvFrom, uvFrom + uvSize);
    const glm::vec2 shown = glm::abs(uvSize) * glm::vec2(area.imageSize);
    if (IsCut(quad) || quad.rotationDegrees != 0.0f || shown.x <= 0.0f || shown.y <= 0.0f ||
        size.x < shown.x || size.y < shown.y || glm::any(glm::lessThan(uvLow, glm::vec2(0.0f))) ||
        glm::any(glm::greaterThan(uvHigh, glm::vec2(1.0f)))) {
        AppendQuadTriangles(quad, out);
        return;
    }
    // Into the quad's pixels (a flipped uvRect flips them), its own corners exactly at the ends.
    const auto pixelAt = [&](glm::vec2 uv) {
        const glm::vec2 share = glm::clamp((uv - uvFrom) / uvSize, 0.0f, 1.0f);
        return quad.min * (1.0f - share) + quad.max * share;
    };
    const auto uvAt = [&](glm::vec2 pixel) { return uvFrom + (pixel - quad.min) / size * uvSize; };
    for (const glm::vec4& rect : area.drawn) {
        const glm::vec2 low = glm::max(glm::vec2(rect), uvLow);
        const glm::vec2 high = glm::min(glm::vec2(rect.z, rect.w), uvHigh);
        if (high.x <= low.x || high.y <= low.y) continue;
        const glm::vec2 a = pixelAt(low);
        const glm::vec2 b = pixelAt(high);
        UiQuad piece = quad;
        piece.min = glm::min(a, b);
        piece.max = glm::max(a, b);
        // The sprite coordinates the whole quad has there.
        piece.uvRect = glm::vec4(uvAt(piece.min), uvAt(piece.max));
        AppendQuadTriangles(piece, out);
    }
}

}  // namespace engine

#include "engine/render/ui_geometry_internal.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void AppendQuadTriangles(const UiQuad& quad, std::vector<UiVertex>& out) {
    const glm::vec2 size = quad.max - quad.min;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const auto method = static_cast<UiFillMethod>(quad.fillMethod);
    const float amount = std::clamp(quad.fillAmount, 0.0f, 1.0f);
    const bool filling = method == UiFillMethod::Horizontal || method == UiFillMethod::Vertical ||
                         method == UiFillMethod::Radial360;
    if (filling && amount <= 0.0f) return;

    Frame frame;
    frame.min = quad.min;
    frame.max = quad.max;
    frame.uvRect = quad.uvRect;
    frame.pivot = quad.min + quad.pivot * size;
    const float radians = glm::radians(quad.rotationDegrees);
    frame.cosine = std::cos(radians);
    frame.sine = std::sin(radians);
    frame.color = quad.color;

    if (!filling || amount >= 1.0f) {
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

glm::vec4 FindClearArea(glm::ivec2 size, const uint8_t* rgba) {
    if (!rgba || size.x <= 2 || size.y <= 2) return glm::vec4(0.0f);
    // Largest rectangle in a histogram, row by row: heights[x] counts the clear pixels ending at this row.
    std::vector<int> heights(static_cast<size_t>(size.x) + 1, 0);
    std::vector<int> stack;
    int bestArea = 0;
    glm::ivec4 best(0);  // x0, y0, x1, y1, ends excluded
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const bool clear = rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + x) * 4 + 3] == 0;
            heights[static_cast<size_t>(x)] = clear ? heights[static_cast<size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= size.x; ++x) {
            const int height = heights[static_cast<size_t>(x)];
            while (!stack.empty() && heights[static_cast<size_t>(stack.back())] >= height) {
                const int top = heights[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (top * (x - left) > bestArea) {
                    bestArea = top * (x - left);
                    best = glm::ivec4(left, y + 1 - top, x, y + 1);
                }
            }
            stack.push_back(x);
        }
    }
    const glm::ivec4 inner = best + glm::ivec4(1, 1, -1, -1);
    if (inner.z <= inner.x || inner.w <= inner.y) return glm::vec4(0.0f);
    return glm::vec4(inner) / glm::vec4(size.x, size.y, size.x, size.y);
}

void AppendQuadTrianglesAround(const UiQuad& quad, const glm::vec4& clearUv, std::vector<UiVertex>& out) {
    const auto method = static_cast<UiFillMethod>(quad.fillMethod);
    const bool filling = (method == UiFillMethod::Horizontal || method == UiFillMethod::Vertical ||
                          method == UiFillMethod::Radial360) &&
                         quad.fillAmount < 1.0f;
    const glm::vec2 size = quad.max - quad.min;
    const glm::vec2 uvSize(quad.uvRect.z - quad.uvRect.x, quad.uvRect.w - quad.uvRect.y);
    if (filling || quad.rotationDegrees != 0.0f || size.x <= 0.0f || size.y <= 0.0f || uvSize.x == 0.0f ||
        uvSize.y == 0.0f || clearUv.z <= clearUv.x || clearUv.w <= clearUv.y) {
        AppendQuadTriangles(quad, out);
        return;
    }
    // The clear area in the quad's pixels (a flipped uvRect flips it too).
    const glm::vec2 a = quad.min + (glm::vec2(clearUv.x, clearUv.y) - glm::vec2(quad.uvRect)) / uvSize * size;
    const glm::vec2 b = quad.min + (glm::vec2(clearUv.z, clearUv.w) - glm::vec2(quad.uvRect)) / uvSize * size;
    const glm::vec2 low = glm::clamp(glm::min(a, b), quad.min, quad.max);
    const glm::vec2 high = glm::clamp(glm::max(a, b), quad.min, quad.max);
    if (high.x <= low.x || high.y <= low.y) {
        AppendQuadTriangles(quad, out);
        return;
    }
    auto part = [&](glm::vec2 from, glm::vec2 to) {
        if (to.x <= from.x || to.y <= from.y) return;
        UiQuad piece = quad;
        piece.min = from;
        piece.max = to;
        const glm::vec2 uvFrom = glm::vec2(quad.uvRect) + (from - quad.min) / size * uvSize;
        const glm::vec2 uvTo = glm::vec2(quad.uvRect) + (to - quad.min) / size * uvSize;
        piece.uvRect = glm::vec4(uvFrom, uvTo);
        AppendQuadTriangles(piece, out);
    };
    part(quad.min, {quad.max.x, low.y});
    part({quad.min.x, high.y}, quad.max);
    part({quad.min.x, low.y}, {low.x, high.y});
    part({high.x, low.y}, {quad.max.x, high.y});
}

}  // namespace engine

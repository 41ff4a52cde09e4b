// The painting tools behind the texture library: distance fields, the canvas, seamless noise and dice.
#include <bit>
#include <numbers>
#include <utility>

#include "engine/render/procedural/texture_library_internal.h"

namespace engine::textures {
namespace {

// Rotates v about the origin. With y growing downwards, as in OnClock, a positive angle turns
// clockwise on the image: (1, 0) turned by 90 degrees becomes (0, 1), from right to down.
glm::vec2 Turn(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Angle of an offset on the clock face, in [0, 360).
float ClockAngle(glm::vec2 offset) {
    // Passing x first and negating y puts zero straight up and makes angles grow clockwise, the
    // inverse of OnClock. An offset of (1, 0) gives 90; (-1, 0) gives -90, which the next line
    // lifts to 270.
    const float degrees = glm::degrees(std::atan2(offset.x, -offset.y));
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// Scrambles the bits so that neighbouring inputs give unrelated outputs. The shifts and odd
// multipliers can all be undone, so different inputs never collide, and 0 stays 0.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

uint8_t ToByte(float value) {
    // The clamp must come before the cast, as converting an out-of-range float to a byte is
    // undefined. Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1 becomes 255.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Projects p onto the segment and clamps to its ends. When a and b coincide there is no
    // direction to project on, so t = 0 gives the plain distance to a instead of a division by
    // zero.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float DistanceToPolygon(glm::vec2 p, std::span<const glm::vec2> v) {
    // Distance to the nearest edge, negative when an even-odd crossing count puts p inside.
    float best = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // j trails i by one and starts at the last corner, so the edge that closes the outline is
    // tested too. At least one corner is required.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // An edge counts when p.y lies in its half-open height range, lower end included and upper
        // end excluded, and p is on the proper side of it. A corner exactly level with p is thus
        // not counted for both edges that meet there. Each crossing flips the sign, so the winding
        // of the corners does not matter.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

// Turning the point back by the angle equals turning the box forward. The rounding is cut out of
// half rather than added to it: with half 10 and radius 2, a point 10 along x from the centre has
// q.x = 2, and 2 - 2 = 0 puts it on the edge.
float DistanceToRoundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius, float turnDegrees) {
    const glm::vec2 local = Turn(p - center, -turnDegrees);
    const glm::vec2 q = glm::abs(local) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Clock convention shared by the arcs and the HUD: 0 is up and 90 is right, because y grows
// downwards.
glm::vec2 OnClock(glm::vec2 center, float radius, float degrees) {
    const float r = glm::radians(degrees);
    return center + glm::vec2(std::sin(r), -std::cos(r)) * radius;
}

// The pixel store is sized from the clamped members, so width_ and height_ must be declared before
// premultiplied_. A zero or negative size gives a canvas one pixel wide or high.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      premultiplied_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), glm::vec4(0.0f)) {}

// Paints over what is there, in premultiplied colour. Alpha 0.5 at coverage 0.5 gives a = 0.25, so
// three quarters of the old pixel remain. The index is not checked: x and y must lie on the
// canvas.
void SpriteCanvas::Blend(int x, int y, const glm::vec4& color, float coverage) {
    glm::vec4& dst = premultiplied_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)];
    const float a = std::clamp(color.w, 0.0f, 1.0f) * coverage;
    dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

void SpriteCanvas::Disc(glm::vec2 center, float radius, const glm::vec4& color) {
    Fill(
        center - radius, center + radius, [&](glm::vec2 p) { return glm::length(p - center) - radius; },
        color);
}

// The stroke straddles the radius: radius 22 with thickness 4 covers 20 to 24.
void SpriteCanvas::Ring(glm::vec2 center, float radius, float thickness, const glm::vec4& color) {
    const float reach = radius + thickness;
    Fill(
        center - reach, center + reach,
        [&](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; }, color);
}

void SpriteCanvas::Arc(glm::vec2 center, float radius, float thickness, float fromDegrees, float toDegrees,
                       const glm::vec4& color) {
    // Wraps the sweep into [0, 360), so 350 to 10 gives -340, then 20. A difference of exactly 360
    // wraps to 0, so a full circle has to be drawn with Ring.
    const float sweep = std::fmod(std::fmod(toDegrees - fromDegrees, 360.0f) + 360.0f, 360.0f);
    const glm::vec2 a = OnClock(center, radius, fromDegrees);
    const glm::vec2 b = OnClock(center, radius, fromDegrees + sweep);
    // Only the swept part of the circle is visited: short arcs cost a fraction of a full ring.
    glm::vec2 lo = glm::min(a, b);
    glm::vec2 hi = glm::max(a, b);
    // Sampling every 5 degrees catches the bulge of the arc beyond its two ends. Between samples
    // the curve sticks out by less than a thousandth of the radius, which the thickness added to
    // the bounds takes up for ordinary strokes.
    for (float along = 0.0f; along < sweep; along += 5.0f) {
        const glm::vec2 p = OnClock(center, radius, fromDegrees + along);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Fill(
        lo - thickness, hi + thickness,
        [&](glm::vec2 p) {
            const float ring = std::abs(glm::length(p - center) - radius) - thickness * 0.5f;
            // Away from the ring nothing is covered whatever the angle, so the angle need not be found.
            if (ring >= 0.5f) return ring;
            // Degrees travelled clockwise from the start of the arc. fromDegrees must not exceed
            // 360, or the sum could be negative and fmod would keep it so.
            const float along = std::fmod(ClockAngle(p - center) - fromDegrees + 360.0f, 360.0f);
            if (along <= sweep) return ring;
            // Outside the sweep the distance runs to the nearer square end.
            const float toEnd = std::min(glm::length(p - a), glm::length(p - b));
            return std::max(ring, toEnd - thickness * 0.5f);
        },
        color);
}

// Distance to a segment gives round caps that reach half the thickness past a and b; equal ends
// give a dot.
void SpriteCanvas::Line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& color) {
    const float reach = thickness;
    Fill(
        glm::min(a, b) - reach, glm::max(a, b) + reach,
        [&](glm::vec2 p) { return DistanceToSegment(p, a, b) - thickness * 0.5f; }, color);
}

void SpriteCanvas::Box(glm::vec2 center, glm::vec2 half, float cornerRadius, const glm::vec4& color,
                       float turnDegrees) {
    // The half diagonal bounds the box at any turn, so the visited square need not depend on
    // turnDegrees.
    const float reach = glm::length(half) + 1.0f;
    Fill(
        center - reach, center + reach,
        [&](glm::vec2 p) { return DistanceToRoundedBox(p, center, half, cornerRadius, turnDegrees); }, color);
}

void SpriteCanvas::BoxOutline(glm::vec2 center, glm::vec2 half, float cornerRadius, float thickness,
                              const glm::vec4& color, float turnDegrees) {
    const float reach = glm::length(half) + thickness + 1.0f;
    Fill(
        center - reach, center + reach,
        [&](glm::vec2 p) {
            return std::abs(DistanceToRoundedBox(p, center, half, cornerRadius, turnDegrees)) -
                   thickness * 0.5f;
        },
        color);
}

// Corners may run either way round and the shape may be concave, as the notched arrows are.
void SpriteCanvas::Polygon(std::span<const glm::vec2> corners, const glm::vec4& color) {
    // The inverted start values let the first corner set both bounds.
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    Fill(
        lo, hi, [&](glm::vec2 p) { return DistanceToPolygon(p, corners); }, color);
}

void SpriteCanvas::PolygonOutline(std::span<const glm::vec2> corners, float thickness,
                                  const glm::vec4& color) {
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    Fill(
        lo - thickness, hi + thickness,
        [&](glm::vec2 p) { return std::abs(DistanceToPolygon(p, corners)) - thickness * 0.5f; }, color);
}

ImageData SpriteCanvas::Finish(ImageBorder border, bool tiles) {
    const std::size_t count = premultiplied_.size();
    const auto width = static_cast<std::size_t>(width_);
    // The canvas turns into straight colour in place: a 512² canvas is megabytes, better not copied.
    std::vector<glm::vec4>& rgb = premultiplied_;
    // 0 clear and unreached, 1 has a colour, 2 waiting in the frontier.
    std::vector<uint8_t> state(count, 0);
    glm::dvec3 sum(0.0);
    double weight = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        glm::vec4& p = rgb[i];
        if (p.w <= 0.0f) continue;
        // Summed before the division by alpha, so each pixel weighs as much as it shows. Opaque
        // red and white at alpha 0.25 sum to (1.25, 0.25, 0.25) over 1.25, an average of (1, 0.2,
        // 0.2).
        sum += glm::dvec3(glm::vec3(p));
        weight += p.w;
        p = glm::vec4(glm::vec3(p) / p.w, p.w);
        state[i] = 1;
    }
    auto forNeighbours = [&](std::size_t i, auto&& visit) {
        const std::size_t x = i % width;
        if (x > 0) visit(i - 1);
        if (x + 1 < width) visit(i + 1);
        if (i >= width) visit(i - width);
        if (i + width < count) visit(i + width);
    };
    // Bleed painted colours a few pixels into the clear area so filtering and mipmaps do not pull in a
    // foreign colour at the edges; whatever stays unreached takes the average paint.
    std::vector<std::size_t> frontier;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = y * width + x;
            if (state[i] != 0) continue;
            // Tests for state 1 only, so pixels marked 2 earlier in this scan do not spread the
            // frontier further than one step.
            const bool touches = (x > 0 && state[i - 1] == 1) || (x + 1 < width && state[i + 1] == 1) ||
                                 (y > 0 && state[i - width] == 1) ||
                                 (i + width < count && state[i + width] == 1);
            if (touches) {
                state[i] = 2;
                frontier.push_back(i);
            }
        }
    }
    // Each pass moves one pixel outwards, so the bleed ends at most four steps from the paint.
    for (int pass = 0; pass < 4 && !frontier.empty(); ++pass) {
        for (std::size_t i : frontier) {
            glm::vec3 color(0.0f);
            int known = 0;
            forNeighbours(i, [&](std::size_t n) {
                if (state[n] == 1) {
                    color += glm::vec3(rgb[n]);
                    ++known;
                }
            });
            // Alpha stays 0: the bleed changes hidden colour, not the visible shape.
            rgb[i] = glm::vec4(color / static_cast<float>(std::max(known, 1)), 0.0f);
        }
        std::vector<std::size_t> next;
        // Promoted only after the whole ring has its colours; otherwise pixels of one ring would
        // feed each other and the result would depend on the scan order.
        for (std::size_t i : frontier)
            state[i] = 1;
        for (std::size_t i : frontier) {
            forNeighbours(i, [&](std::size_t n) {
                if (state[n] == 0) {
                    // Marking at once keeps a pixel with several frontier neighbours from being
                    // queued twice.
                    state[n] = 2;
                    next.push_back(n);
                }
            });
        }
        frontier = std::move(next);
    }
    // With nothing painted there is no weight to divide by, and the clear pixels become white.
    const glm::vec3 average = weight > 0.0 ? glm::vec3(sum / weight) : glm::vec3(1.0f);
    // The canvas is spent; painting on it again starts from clear.
    ImageData image;
    image.width = width_;
    image.height = height_;
    image.border = border;
    image.tiles = tiles;
    image.pixels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // Pixels still in state 2 after the last pass were queued but never coloured, so they take
        // the average as well.
        const glm::vec3 color = state[i] == 1 ? glm::vec3(rgb[i]) : average;
        image.pixels[i * 4 + 0] = ToByte(color.x);
        image.pixels[i * 4 + 1] = ToByte(color.y);
        image.pixels[i * 4 + 2] = ToByte(color.z);
        image.pixels[i * 4 + 3] = ToByte(rgb[i].w);
    }
    std::fill(premultiplied_.begin(), premultiplied_.end(), glm::vec4(0.0f));
    return image;
}

// Rounds the period up to a power of two (5 becomes 8) and doubles it for each octave, giving
// lattices of 8, 16 and 32 cells a side. Storage grows fourfold per octave.
TileNoise::TileNoise(uint32_t seed, int period, int octaves)
    : period_(std::bit_ceil(static_cast<unsigned>(std::max(period, 1)))) {
    int layerPeriod = period_;
    for (int layer = 0; layer < std::max(octaves, 1); ++layer) {
        const auto side = static_cast<uint32_t>(layerPeriod);
        std::vector<glm::vec2> lattice(static_cast<std::size_t>(side) * side);
        for (uint32_t y = 0; y < side; ++y) {
            for (uint32_t x = 0; x < side; ++x) {
                // The side goes into the hash so that octaves differ; without it, equal lattice
                // coordinates would have the same gradient in each layer.
                const uint32_t h = Mix(x * 73856093u ^ y * 19349663u ^ Mix(seed + side));
                const float angle =
                    static_cast<float>(h) * (2.0f * std::numbers::pi_v<float> / 4294967296.0f);
                lattice[static_cast<std::size_t>(y) * side + x] = glm::vec2(std::cos(angle), std::sin(angle));
            }
        }
        gradients_.push_back(std::move(lattice));
        layerPeriod *= 2;
    }
}

float TileNoise::Octave(glm::vec2 p, std::size_t octave) const {
    const int period = period_ << octave;
    const std::vector<glm::vec2>& lattice = gradients_[octave];
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    // Periods are powers of two, so wrapping is a mask, also for negative cells.
    const int mask = period - 1;
    auto gradient = [&](int ix, int iy) {
        // The mask makes the lattice repeat, which is what lets the noise tile: with a period of
        // 8, cell 8 reads entry 0 and cell -1 reads entry 7.
        return lattice[static_cast<std::size_t>(iy & mask) * static_cast<std::size_t>(period) +
                       static_cast<std::size_t>(ix & mask)];
    };
    const int ix = static_cast<int>(cell.x);
    const int iy = static_cast<int>(cell.y);
    const float n00 = glm::dot(gradient(ix, iy), f);
    const float n10 = glm::dot(gradient(ix + 1, iy), f - glm::vec2(1.0f, 0.0f));
    const float n01 = glm::dot(gradient(ix, iy + 1), f - glm::vec2(0.0f, 1.0f));
    const float n11 = glm::dot(gradient(ix + 1, iy + 1), f - glm::vec2(1.0f, 1.0f));
    // This curve has zero slope and zero curvature at 0 and 1, so no creases show along the cell
    // borders.
    const glm::vec2 u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    const float value = glm::mix(glm::mix(n00, n10, u.x), glm::mix(n01, n11, u.x), u.y);
    // Gradient noise stays within about ±0.71 in two dimensions.
    return std::clamp(value * 0.7071f + 0.5f, 0.0f, 1.0f);
}

float TileNoise::At(glm::vec2 p) const {
    return Octave(p, 0);
}

float TileNoise::Fractal(glm::vec2 p) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (std::size_t layer = 0; layer < gradients_.size(); ++layer) {
        // Centred on zero so that adding octaves changes the contrast and not the mean brightness.
        sum += amplitude * (Octave(p, layer) - 0.5f);
        total += amplitude;
        amplitude *= 0.5f;
        // Doubling p matches the doubled period of the next lattice, so all layers close at the
        // same tile edge.
        p *= 2.0f;
    }
    // Dividing by total (1.75 for three octaves) undoes the added amplitude; 1.6 then stretches
    // the contrast, and the clamp cuts the rare extremes.
    return std::clamp(0.5f + sum / total * 1.6f, 0.0f, 1.0f);
}

float Dice::Range(float lo, float hi) {
    // Advances the state, so each call changes what all later calls return.
    state_ = state_ * 747796405u + 2891336453u;
    const uint32_t word = Mix(state_);
    // The top 24 bits fit a float exactly, and dividing by the largest of them means that both lo
    // and hi can come up.
    return lo + (hi - lo) * static_cast<float>(word >> 8) * (1.0f / 16777215.0f);
}

}  // namespace engine::textures

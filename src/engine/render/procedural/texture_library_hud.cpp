// The mission HUD: crosshairs and scopes per weapon, lock marks, markers and arrows, map and radar, glass
// cracks and the night-vision lens. Reticle lines get a soft dark halo so they read over bright ground.
#include <array>
#include <utility>
#include <vector>

#include "engine/render/procedural/texture_library_internal.h"

namespace engine::textures {
namespace {

constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
// Half-transparent black, laid under the ink to keep white lines visible on bright ground.
constexpr glm::vec4 kHalo{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float kStroke = 3.0f;
// BuildRocketCrosshair has line ends at 30 and 226, which are symmetric only on a canvas of 256;
// change them together.
constexpr int kReticleSize = 256;

// The halo must go first, or it would darken the ink. It is 3 wider in total, so a default stroke
// of 3 sits on a halo of 6 with 1.5 showing on each side.
void HudLine(SpriteCanvas& canvas, glm::vec2 a, glm::vec2 b, float thickness = kStroke) {
    canvas.Line(a, b, thickness + 3.0f, kHalo);
    canvas.Line(a, b, thickness, kInk);
}

void HudRing(SpriteCanvas& canvas, glm::vec2 c, float radius, float thickness = kStroke) {
    canvas.Ring(c, radius, thickness + 3.0f, kHalo);
    canvas.Ring(c, radius, thickness, kInk);
}

void HudArc(SpriteCanvas& canvas, glm::vec2 c, float radius, float from, float to,
            float thickness = kStroke) {
    canvas.Arc(c, radius, thickness + 3.0f, from, to, kHalo);
    canvas.Arc(c, radius, thickness, from, to, kInk);
}

// Here the halo is added to a radius, so 1.5 gives the same rim as the extra 3 on a stroke's
// thickness.
void HudDot(SpriteCanvas& canvas, glm::vec2 c, float radius) {
    canvas.Disc(c, radius + 1.5f, kHalo);
    canvas.Disc(c, radius, kInk);
}

// Spokes at the four clock points between two radii.
void Spokes(SpriteCanvas& canvas, glm::vec2 c, float inner, float outer, float thickness = kStroke) {
    // Each spoke brings its own halo, which also falls on anything drawn earlier; callers
    // therefore draw the centre dot after the spokes.
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        HudLine(canvas, OnClock(c, inner, angle), OnClock(c, outer, angle), thickness);
    }
}

// Four L-shaped corners of a square of half size `half` with arms of `arm`.
void Brackets(SpriteCanvas& canvas, glm::vec2 c, float half, float arm, float thickness = kStroke) {
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            const glm::vec2 corner = c + glm::vec2(sx, sy) * half;
            // Subtracting the sign turns the arms inwards. With half 70 and arm 26, the corner at
            // +70 sends its arms back to +44.
            HudLine(canvas, corner, corner - glm::vec2(sx * arm, 0.0f), thickness);
            HudLine(canvas, corner, corner - glm::vec2(0.0f, sy * arm), thickness);
        }
    }
}

}  // namespace

// Model 0 has no case of its own: it takes the default, as does any number outside 1 to 5, so the
// result is never blank.
ImageData BuildMachineGunCrosshair(int model) {
    SpriteCanvas canvas(kReticleSize, kReticleSize);
    const glm::vec2 c = canvas.Center();
    switch (model) {
        case 1:
            HudRing(canvas, c, 60.0f);
            // The two sets of spokes meet at radius 60, on the ring, and read as one line crossing
            // it from 42 to 84.
            Spokes(canvas, c, 42.0f, 60.0f);
            Spokes(canvas, c, 60.0f, 84.0f);
            HudDot(canvas, c, 3.0f);
            break;
        case 2:
            // y grows downwards, so these two lines open below the centre like a roof, with the
            // dot 12 above its peak.
            HudLine(canvas, c, c + glm::vec2(-40.0f, 40.0f));
            HudLine(canvas, c, c + glm::vec2(40.0f, 40.0f));
            HudLine(canvas, c + glm::vec2(-100.0f, 0.0f), c + glm::vec2(-30.0f, 0.0f));
            HudLine(canvas, c + glm::vec2(30.0f, 0.0f), c + glm::vec2(100.0f, 0.0f));
            HudDot(canvas, c - glm::vec2(0.0f, 12.0f), 3.0f);
            break;
        case 3:
            Spokes(canvas, c, 8.0f, 110.0f, 2.0f);
            for (int i = 1; i <= 5; ++i) {
                for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
                    // Dots at 20, 40, 60, 80 and 100 along each spoke, which runs on to 110.
                    HudDot(canvas, OnClock(c, 20.0f * static_cast<float>(i), angle), 3.5f);
                }
            }
            break;
        case 4:
            Brackets(canvas, c, 70.0f, 26.0f);
            Spokes(canvas, c, 5.0f, 18.0f, 2.0f);
            break;
        case 5:
            HudRing(canvas, c, 40.0f, 2.0f);
            for (int i = 0; i < 8; ++i) {
                // Eight slots of 45 degrees, each holding an arc of 29 that starts 8 in: 8 to 37,
                // then 53 to 82. The 16-degree gaps are centred on multiples of 45, so the spokes
                // below pass through four of them.
                const float from = 45.0f * static_cast<float>(i) + 8.0f;
                HudArc(canvas, c, 90.0f, from, from + 29.0f, 2.0f);
            }
            Spokes(canvas, c, 40.0f, 90.0f, 2.0f);
            HudDot(canvas, c, 3.0f);
            break;
        default:
            Spokes(canvas, c, 14.0f, 70.0f);
            HudDot(canvas, c, 3.0f);
            break;
    }
    return canvas.Finish();
}

// Model 0 and unknown numbers share the default, as with the machine guns.
ImageData BuildMissileCrosshair(int model) {
    SpriteCanvas canvas(kReticleSize, kReticleSize);
    const glm::vec2 c = canvas.Center();
    switch (model) {
        // The braces give diamond its own scope; without them the later case labels would jump
        // past its initialisation, which does not compile.
        case 1: {
            const std::array<glm::vec2, 4> diamond{{c + glm::vec2(0.0f, -60.0f), c + glm::vec2(60.0f, 0.0f),
                                                    c + glm::vec2(0.0f, 60.0f), c + glm::vec2(-60.0f, 0.0f)}};
            // The HUD helpers cover lines, rings, arcs and dots only, so outlines repeat the halo
            // by hand: same shape, 3 wider, drawn first.
            canvas.PolygonOutline(diamond, kStroke + 3.0f, kHalo);
            canvas.PolygonOutline(diamond, kStroke, kInk);
            Spokes(canvas, c, 6.0f, 20.0f, 2.0f);
            break;
        }
        case 2:
            for (int i = 0; i < 4; ++i) {
                // Arcs of 60 degrees starting at 15, 105, 195 and 285 leave gaps of 30 centred on
                // up, right, down and left.
                const float from = 90.0f * static_cast<float>(i) + 15.0f;
                HudArc(canvas, c, 70.0f, from, from + 60.0f);
            }
            canvas.BoxOutline(c, glm::vec2(10.0f), 0.0f, kStroke + 3.0f, kHalo);
            canvas.BoxOutline(c, glm::vec2(10.0f), 0.0f, kStroke, kInk);
            break;
        case 3:
            Brackets(canvas, c, 100.0f, 30.0f);
            // Nine marks, 18 apart, from 72 above the centre to 72 below. The middle one is
            // longer, ending at 92 and so staying inside the brackets at 100.
            for (int i = -4; i <= 4; ++i) {
                const float y = c.y + 18.0f * static_cast<float>(i);
                const float length = i == 0 ? 22.0f : 12.0f;
                HudLine(canvas, {c.x + 70.0f, y}, {c.x + 70.0f + length, y}, 2.0f);
            }
            HudDot(canvas, c, 4.0f);
            break;
        default:
            Brackets(canvas, c, 50.0f, 20.0f);
            Spokes(canvas, c, 10.0f, 36.0f);
            break;
    }
    return canvas.Finish();
}

ImageData BuildRocketCrosshair() {
    SpriteCanvas canvas(kReticleSize, kReticleSize);
    const glm::vec2 c = canvas.Center();
    // The side and lower lines stop 12 short of the centre to keep the aiming point open; the
    // thinner upper line stops 40 short.
    HudLine(canvas, {30.0f, c.y}, {c.x - 12.0f, c.y});
    HudLine(canvas, {c.x + 12.0f, c.y}, {226.0f, c.y});
    HudLine(canvas, {c.x, c.y + 12.0f}, {c.x, 226.0f});
    HudLine(canvas, {c.x, 30.0f}, {c.x, c.y - 40.0f}, 2.0f);
    // Stadia marks for the rocket's drop, narrowing with range.
    for (int i = 1; i <= 3; ++i) {
        const float y = c.y + 28.0f * static_cast<float>(i);
        // Half widths of 27, 18 and 9 at 28, 56 and 84 below the centre. A fourth mark would have
        // no width left.
        const float half = 36.0f - 9.0f * static_cast<float>(i);
        HudLine(canvas, {c.x - half, y}, {c.x + half, y}, 2.0f);
    }
    HudDot(canvas, c, 3.0f);
    return canvas.Finish();
}

ImageData BuildLockOnCrosshair() {
    SpriteCanvas canvas(kReticleSize, kReticleSize);
    const glm::vec2 c = canvas.Center();
    Brackets(canvas, c, 90.0f, 30.0f, 4.0f);
    HudRing(canvas, c, 20.0f, 2.0f);
    HudDot(canvas, c, 3.0f);
    return canvas.Finish();
}

// Painted from the back: the dark surround first, then the rim and ticks that are common to all
// scopes, and last the marks of the given scope.
ImageData BuildScopeOverlay(Scope scope) {
    const int size = 512;
    SpriteCanvas canvas(size, size);
    const glm::vec2 c = canvas.Center();
    const float lens = 236.0f;
    // Dark everywhere outside the lens, with a soft inner rim.
    canvas.Fill(
        glm::vec2(0.0f), glm::vec2(size), [&](glm::vec2 p) { return (lens - glm::length(p - c)) / 2.5f; },
        glm::vec4(0.02f, 0.02f, 0.02f, 0.94f));
    canvas.Ring(c, lens, 3.0f, {1.0f, 1.0f, 1.0f, 0.55f});
    for (int i = 0; i < 36; ++i) {
        const float angle = 10.0f * static_cast<float>(i);
        // Ticks stand every 10 degrees, and those at multiples of 30 are 18 long instead of 8.
        const float length = i % 3 == 0 ? 18.0f : 8.0f;
        canvas.Line(OnClock(c, lens - 2.0f, angle), OnClock(c, lens - 2.0f - length, angle), 2.0f,
                    {1.0f, 1.0f, 1.0f, 0.7f});
    }
    const glm::vec4 post(0.02f, 0.02f, 0.02f, 0.9f);
    switch (scope) {
        case Scope::MachineGun:
            // Posts at right, bottom and left run from the rim to 166 from the centre; the top is
            // left open.
            for (float angle : {90.0f, 180.0f, 270.0f}) {
                canvas.Line(OnClock(c, lens, angle), OnClock(c, lens - 70.0f, angle), 9.0f, post);
            }
            break;
        case Scope::Missile:
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f}) {
                    // The corners are 150 away on both axes, about 212 from the centre, which
                    // keeps them within the lens radius of 236.
                    const glm::vec2 corner = c + glm::vec2(sx, sy) * 150.0f;
                    canvas.Line(corner, corner - glm::vec2(sx * 40.0f, 0.0f), 3.0f, {1.0f, 1.0f, 1.0f, 0.6f});
                    canvas.Line(corner, corner - glm::vec2(0.0f, sy * 40.0f), 3.0f, {1.0f, 1.0f, 1.0f, 0.6f});
                }
            }
            break;
        case Scope::Rocket:
            for (int i = 0; i < 5; ++i) {
                // Five pairs of marks from 60 to 180 below the centre. The outer end of the lowest
                // pair, at (150, 180), is about 234 from the centre, just inside the lens, so
                // another row would run into the dark.
                const float y = c.y + 60.0f + 30.0f * static_cast<float>(i);
                canvas.Line({c.x - 150.0f, y}, {c.x - 120.0f, y}, 2.0f, {1.0f, 1.0f, 1.0f, 0.6f});
                canvas.Line({c.x + 120.0f, y}, {c.x + 150.0f, y}, 2.0f, {1.0f, 1.0f, 1.0f, 0.6f});
            }
            break;
    }
    return canvas.Finish();
}

ImageData BuildLockSign() {
    SpriteCanvas canvas(128, 128);
    const glm::vec2 c = canvas.Center();
    const glm::vec4 red(1.0f, 0.2f, 0.15f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float middle = 45.0f + 90.0f * static_cast<float>(i);
        // Arcs of 50 degrees centred on the diagonals leave gaps of 40 around the four clock
        // points, where the pointers go.
        canvas.Arc(c, 46.0f, 5.0f, middle - 25.0f, middle + 25.0f, red);
        const glm::vec2 tip = OnClock(c, 50.0f, middle - 45.0f);
        // The tip is at radius 50 and the base at 60, 6 degrees to either side, so each pointer
        // aims inwards. For i = 0 the angles are 0, -6 and 6.
        const std::array<glm::vec2, 3> pointer{
            {tip, OnClock(c, 60.0f, middle - 51.0f), OnClock(c, 60.0f, middle - 39.0f)}};
        canvas.Polygon(pointer, red);
    }
    canvas.Disc(c, 4.0f, red);
    return canvas.Finish();
}

ImageData BuildLockOverlay() {
    const int size = 512;
    SpriteCanvas canvas(size, size);
    const glm::vec4 ink(1.0f, 0.35f, 0.2f, 0.85f);
    const float inset = 16.0f;
    const float arm = 80.0f;
    for (float sx : {0.0f, 1.0f}) {
        for (float sy : {0.0f, 1.0f}) {
            // The factors 0 and 1 pick the near or far side, at 16 or 496; inward then points the
            // arms back towards the middle.
            const glm::vec2 corner(inset + sx * (size - 2.0f * inset), inset + sy * (size - 2.0f * inset));
            const glm::vec2 inward(sx > 0.0f ? -1.0f : 1.0f, sy > 0.0f ? -1.0f : 1.0f);
            canvas.Line(corner, corner + glm::vec2(inward.x * arm, 0.0f), 6.0f, ink);
            canvas.Line(corner, corner + glm::vec2(0.0f, inward.y * arm), 6.0f, ink);
        }
    }
    // Ticks at the eighths of each side, 64 to 448. The values 0 and 8 are left out because they
    // would fall on the canvas edge.
    for (int i = 1; i < 8; ++i) {
        const float t = static_cast<float>(size) * static_cast<float>(i) / 8.0f;
        canvas.Line({t, inset}, {t, inset + 14.0f}, 2.0f, ink);
        canvas.Line({t, size - inset}, {t, size - inset - 14.0f}, 2.0f, ink);
        canvas.Line({inset, t}, {inset + 14.0f, t}, 2.0f, ink);
        canvas.Line({size - inset, t}, {size - inset - 14.0f, t}, 2.0f, ink);
    }
    return canvas.Finish();
}

namespace {

glm::vec4 SideColor(Side side) {
    switch (side) {
        case Side::Enemy:
            return {0.95f, 0.16f, 0.1f, 1.0f};
        case Side::Friend:
            return {0.2f, 0.85f, 0.3f, 1.0f};
        case Side::Selector:
            return {1.0f, 0.72f, 0.1f, 1.0f};
        case Side::Missile:
            return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // Reached only by a value that names no enumerator, which an enum can still hold; white then
    // leaves the sprite usable.
    return glm::vec4(1.0f);
}

}  // namespace

// Each side has its own shape as well as its own colour. In the filled markers the order is a
// quarter-opaque fill, a halo 6 wide and an outline 4 wide, leaving 1 of halo on each side.
ImageData BuildMarker(Side side) {
    SpriteCanvas canvas(64, 64);
    const glm::vec2 c = canvas.Center();
    const glm::vec4 color = SideColor(side);
    const glm::vec4 fill(glm::vec3(color), 0.25f);
    switch (side) {
        case Side::Enemy: {
            const std::array<glm::vec2, 4> diamond{{c + glm::vec2(0.0f, -24.0f), c + glm::vec2(24.0f, 0.0f),
                                                    c + glm::vec2(0.0f, 24.0f), c + glm::vec2(-24.0f, 0.0f)}};
            canvas.Polygon(diamond, fill);
            canvas.PolygonOutline(diamond, 6.0f, kHalo);
            canvas.PolygonOutline(diamond, 4.0f, color);
            break;
        }
        case Side::Friend:
            canvas.Disc(c, 22.0f, fill);
            canvas.Ring(c, 22.0f, 6.0f, kHalo);
            canvas.Ring(c, 22.0f, 4.0f, color);
            break;
        case Side::Selector:
            canvas.Box(c, glm::vec2(22.0f), 2.0f, fill);
            canvas.BoxOutline(c, glm::vec2(22.0f), 2.0f, 6.0f, kHalo);
            canvas.BoxOutline(c, glm::vec2(22.0f), 2.0f, 4.0f, color);
            for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
                canvas.Line(OnClock(c, 6.0f, angle), OnClock(c, 14.0f, angle), 3.0f, color);
            }
            break;
        case Side::Missile:
            canvas.Ring(c, 12.0f, 5.0f, kHalo);
            canvas.Ring(c, 12.0f, 3.0f, color);
            canvas.Disc(c, 4.0f, color);
            break;
    }
    return canvas.Finish();
}

ImageData BuildArrow(Side side) {
    SpriteCanvas canvas(64, 64);
    // The third corner, at y = 42, lies above the base corners at 54 and makes the notch in the
    // tail, so the outline is concave.
    const std::array<glm::vec2, 4> head{{{32.0f, 6.0f}, {56.0f, 54.0f}, {32.0f, 42.0f}, {8.0f, 54.0f}}};
    // The halo is centred on the edge and the solid head then covers its inner half, leaving 2
    // visible outside. Drawn the other way round, it would darken the rim of the colour.
    canvas.PolygonOutline(head, 4.0f, kHalo);
    canvas.Polygon(head, SideColor(side));
    return canvas.Finish();
}

ImageData BuildMapIcon(Side side) {
    SpriteCanvas canvas(48, 48);
    const glm::vec2 c = canvas.Center();
    const glm::vec4 color = SideColor(side);
    if (side == Side::Selector || side == Side::Missile) {
        // A square turned by 45 degrees stands on its corner as a diamond. The dark one is 2
        // larger in half size and shows as an even border; the discs below do the same.
        canvas.Box(c, glm::vec2(11.0f), 1.0f, {0.0f, 0.0f, 0.0f, 0.6f}, 45.0f);
        canvas.Box(c, glm::vec2(9.0f), 1.0f, color, 45.0f);
    } else {
        canvas.Disc(c, 11.0f, {0.0f, 0.0f, 0.0f, 0.6f});
        canvas.Disc(c, 9.0f, color);
    }
    return canvas.Finish();
}

ImageData BuildMapPlayer() {
    SpriteCanvas canvas(48, 48);
    const std::array<glm::vec2, 4> head{{{24.0f, 4.0f}, {42.0f, 42.0f}, {24.0f, 33.0f}, {6.0f, 42.0f}}};
    // Half of this stroke disappears under the head, leaving a dark rim of 1.5.
    canvas.PolygonOutline(head, 3.0f, {0.0f, 0.0f, 0.0f, 0.6f});
    canvas.Polygon(head, {0.3f, 0.9f, 1.0f, 1.0f});
    return canvas.Finish();
}

ImageData BuildRadarCircle() {
    SpriteCanvas canvas(256, 256);
    const glm::vec2 c = canvas.Center();
    const glm::vec4 green(0.3f, 1.0f, 0.4f, 0.8f);
    // The backing disc goes down first and reaches 124, just past the outer ring, which covers 121
    // to 123.
    canvas.Disc(c, 124.0f, {0.0f, 0.14f, 0.05f, 0.55f});
    for (float radius : {40.0f, 80.0f, 122.0f})
        canvas.Ring(c, radius, 2.0f, green);
    canvas.Line({c.x - 122.0f, c.y}, {c.x + 122.0f, c.y}, 1.5f, green);
    canvas.Line({c.x, c.y - 122.0f}, {c.x, c.y + 122.0f}, 1.5f, green);
    for (int i = 0; i < 24; ++i) {
        // Twenty-four ticks at 15-degree steps close the full turn and point inwards from 122 to
        // 114.
        const float angle = 15.0f * static_cast<float>(i);
        canvas.Line(OnClock(c, 122.0f, angle), OnClock(c, 114.0f, angle), 1.5f, green);
    }
    return canvas.Finish();
}

ImageData BuildRadarSweep() {
    SpriteCanvas canvas(256, 256);
    const glm::vec2 c = canvas.Center();
    const float reach = 122.0f;
    const float trail = 60.0f;
    canvas.Fill(
        glm::vec2(0.0f), glm::vec2(256.0f), [&](glm::vec2 p) { return glm::length(p - c) - reach; },
        [&](glm::vec2 p) {
            const glm::vec2 d = p - c;
            // The negated clock angle counts counter-clockwise from straight up, and the next line
            // moves it into [0, 360). A point at eleven o'clock gives 30 and lies in the trail;
            // one at three o'clock gives 270, past the trail's 60, and stays clear.
            float behind = -glm::degrees(std::atan2(d.x, -d.y));
            if (behind < 0.0f) behind += 360.0f;
            const float alpha = behind <= trail ? 0.7f * (1.0f - behind / trail) : 0.0f;
            // Squaring and dividing by 0.7 keeps the peak at 0.7 but bends the fade: halfway
            // along, at 30 degrees, 0.35 becomes 0.175.
            return glm::vec4(0.3f, 1.0f, 0.4f, alpha * alpha / 0.7f);
        });
    canvas.Line(c, OnClock(c, reach, 0.0f), 2.5f, {0.6f, 1.0f, 0.6f, 1.0f});
    return canvas.Finish();
}

ImageData BuildGlassCrack(uint32_t seed) {
    const int size = 512;
    SpriteCanvas canvas(size, size);
    // One sequence of draws feeds the whole picture, so adding, removing or moving a dice call
    // changes all that is drawn after it.
    Dice dice(seed * 7919u + 13u);
    const glm::vec2 impact =
        canvas.Center() + glm::vec2(dice.Range(-60.0f, 60.0f), dice.Range(-60.0f, 60.0f));
    const glm::vec4 crack(1.0f, 1.0f, 1.0f, 0.75f);
    const glm::vec4 shade(0.0f, 0.0f, 0.0f, 0.25f);
    auto stroke = [&](glm::vec2 a, glm::vec2 b, float thickness) {
        canvas.Line(a, b, thickness + 2.0f, shade);
        canvas.Line(a, b, thickness, crack);
    };

    // Radial cracks wander outward from the impact; some fork. Their points also carry the rings between
    // them.
    const int count = static_cast<int>(dice.Range(10.0f, 16.0f));
    std::vector<std::vector<glm::vec2>> radials;
    for (int i = 0; i < count; ++i) {
        // With up to 16 cracks the spacing is at least 22.5 degrees, and jitter of 10 either way
        // cannot swap two neighbours' starting headings. The rings rely on this when they join
        // crack i to crack i + 1.
        float heading =
            360.0f * static_cast<float>(i) / static_cast<float>(count) + dice.Range(-10.0f, 10.0f);
        const float length = dice.Range(150.0f, 380.0f);
        std::vector<glm::vec2> path{impact};
        float walked = 0.0f;
        // walked measures the path, not the distance from the impact, and the last step may
        // overshoot length by up to 35.
        while (walked < length) {
            const float step = dice.Range(15.0f, 35.0f);
            heading += dice.Range(-20.0f, 20.0f);
            const glm::vec2 next = OnClock(path.back(), step, heading);
            // Tapers from 2.4 at the impact through 1.6 halfway; since walked is below length
            // here, it stays above 0.8.
            const float thickness = 2.4f - 1.6f * walked / length;
            stroke(path.back(), next, thickness);
            if (dice.Range(0.0f, 1.0f) < 0.18f) {
                // A fork leaves at 30 to 50 degrees to one side or the other. Its points are not
                // added to path, so rings join main cracks only.
                float forkHeading =
                    heading + (dice.Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f) * dice.Range(30.0f, 50.0f);
                glm::vec2 at = next;
                const int forkSteps = static_cast<int>(dice.Range(2.0f, 5.0f));
                for (int k = 0; k < forkSteps; ++k) {
                    forkHeading += dice.Range(-15.0f, 15.0f);
                    const glm::vec2 to = OnClock(at, dice.Range(10.0f, 25.0f), forkHeading);
                    stroke(at, to, thickness * 0.7f);
                    at = to;
                }
            }
            // Added only now, because the stroke and the heading above still needed path.back() as
            // the start of this step.
            path.push_back(next);
            walked += step;
        }
        radials.push_back(std::move(path));
    }
    // Picks an existing corner of the crack rather than a point exactly on the circle, so ring
    // pieces meet the cracks at their bends and look irregular. The path holds at least the
    // impact, so back() is valid.
    auto pointNear = [&](const std::vector<glm::vec2>& path, float radius) {
        glm::vec2 best = path.back();
        float bestGap = 1e30f;
        for (const glm::vec2& p : path) {
            const float gap = std::abs(glm::length(p - impact) - radius);
            if (gap < bestGap) {
                bestGap = gap;
                best = p;
            }
        }
        return best;
    };
    const int rings = static_cast<int>(dice.Range(2.0f, 4.0f));
    for (int r = 0; r < rings; ++r) {
        // Radii of about 30, 65 and 100, each off by at most 8, so neighbouring rings keep at
        // least 19 between their nominal radii.
        const float radius = 30.0f + 35.0f * static_cast<float>(r) + dice.Range(-8.0f, 8.0f);
        for (std::size_t i = 0; i < radials.size(); ++i) {
            // Leaves out roughly three pieces in ten, so the rings look broken.
            if (dice.Range(0.0f, 1.0f) > 0.7f) continue;
            // The modulo joins the last crack to the first and closes the ring.
            stroke(pointNear(radials[i], radius), pointNear(radials[(i + 1) % radials.size()], radius), 1.2f);
        }
    }
    // Drawn last to cover the point where all the cracks start.
    canvas.Disc(impact, 7.0f, {1.0f, 1.0f, 1.0f, 0.85f});
    return canvas.Finish();
}

ImageData BuildNightVisionMask() {
    // A soft edge stretched to the screen: 256 pixels lose nothing.
    const int size = 256;
    SpriteCanvas canvas(size, size);
    const glm::vec2 c = canvas.Center();
    const float lens = 0.46f * static_cast<float>(size);
    // The same inverted distance as in the scopes, with a divisor of 6 for a much softer edge. The
    // lens radius is 0.46 of the size, 117.76 pixels, which leaves a dark margin of about 10 at
    // the middle of each side.
    canvas.Fill(
        glm::vec2(0.0f), glm::vec2(size), [&](glm::vec2 p) { return (lens - glm::length(p - c)) / 6.0f; },
        glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return canvas.Finish();
}

}  // namespace engine::textures

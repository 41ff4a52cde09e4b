// Menu and HUD widgets: buttons, the panel, bars, weapon and menu icons, page dots, stars and the tick.
// Shapes meant for tinting are white; panels carry nine-slice borders that cover their rounded corners.
#include <array>

#include "engine/render/procedural/texture_library_internal.h"

namespace engine::textures {
namespace {

// Draws the menu and HUD widgets from fixed pixel coordinates, each builder on its own canvas that
// Finish turns into the returned image. Paint goes on from back to front, so the order of calls
// decides what hides what: dark outlines come first and the lighter shape covers their middle.
// Most coordinates are literals, so resizing a canvas does not rescale its drawing. Only the
// rounded button, the panel and the two bar images pass a border to Finish.
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kOutline{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace

ImageData BuildRoundedButton() {
    SpriteCanvas canvas(128, 128);
    // The box spans 2 to 126, so its corner curves end 2 + 28 = 30 pixels in, inside the 32-pixel
    // border. A larger radius needs a larger border, or stretching would distort the curve.
    canvas.Box(canvas.Center(), glm::vec2(62.0f), 28.0f, kWhite);
    return canvas.Finish({32, 32, 32, 32});
}

ImageData BuildCircleButton() {
    SpriteCanvas canvas(128, 128);
    canvas.Disc(canvas.Center(), 62.0f, kWhite);
    return canvas.Finish();
}

ImageData BuildPanel() {
    SpriteCanvas canvas(128, 128);
    const glm::vec2 c = canvas.Center();
    canvas.Box(c, glm::vec2(63.0f), 14.0f, {0.06f, 0.09f, 0.12f, 0.85f});
    canvas.BoxOutline(c, glm::vec2(60.0f), 12.0f, 2.0f, {0.55f, 0.75f, 0.85f, 0.9f});
    return canvas.Finish({24, 24, 24, 24});
}

ImageData BuildBarBackground() {
    SpriteCanvas canvas(64, 16);
    canvas.Box(canvas.Center(), {31.5f, 7.5f}, 7.0f, {0.0f, 0.0f, 0.0f, 0.6f});
    canvas.BoxOutline(canvas.Center(), {31.0f, 7.0f}, 6.5f, 1.0f, {1.0f, 1.0f, 1.0f, 0.5f});
    return canvas.Finish({8, 7, 8, 7});
}

ImageData BuildBarFill() {
    SpriteCanvas canvas(64, 16);
    // Lies 1.5 pixels inside the background's box on every side, so a dark rim shows when both are
    // drawn at the same size. Radius 6 equals the half-height, which makes the ends semicircles,
    // and the border matches the background's so both stretch alike.
    canvas.Box(canvas.Center(), {30.0f, 6.0f}, 6.0f, kWhite);
    return canvas.Finish({8, 7, 8, 7});
}

ImageData BuildWeaponIcon(WeaponIcon icon) {
    SpriteCanvas canvas(128, 128);
    const glm::vec2 c = canvas.Center();
    // The extra 4 pixels of width leave a 2-pixel dark edge on each side. Each call lays its
    // outline over earlier paint, so a later line shows a dark edge where it crosses an earlier
    // one.
    auto line = [&](glm::vec2 a, glm::vec2 b, float thickness) {
        canvas.Line(a, b, thickness + 4.0f, kOutline);
        canvas.Line(a, b, thickness, kWhite);
    };
    switch (icon) {
        case WeaponIcon::Gun:
            canvas.Box({40.0f, 64.0f}, {22.0f, 18.0f}, 4.0f, kOutline);
            for (float y : {54.0f, 64.0f, 74.0f})
                line({50.0f, y}, {116.0f, y}, 5.0f);
            // The white body goes on after the barrels to hide their round starts at x = 50, so
            // they seem to come out from behind it. Painted earlier, it would be striped by their
            // outlines.
            canvas.Box({40.0f, 64.0f}, {20.0f, 16.0f}, 3.0f, kWhite);
            line({100.0f, 52.0f}, {100.0f, 76.0f}, 5.0f);
            line({30.0f, 80.0f}, {24.0f, 100.0f}, 8.0f);
            break;
        case WeaponIcon::Missile: {
            const glm::vec2 tail(30.0f, 98.0f);
            const glm::vec2 nose(92.0f, 36.0f);
            line(tail, nose, 14.0f);
            // The base of the tip runs through the nose at right angles to the body, and the point
            // continues along the body's diagonal.
            const std::array<glm::vec2, 3> tip{
                {nose + glm::vec2(-7.0f, -7.0f), {106.0f, 22.0f}, nose + glm::vec2(7.0f, 7.0f)}};
            canvas.PolygonOutline(tip, 4.0f, kOutline);
            canvas.Polygon(tip, kWhite);
            // The two fins start on the body's axis and mirror each other across it.
            line(tail + glm::vec2(2.0f, -2.0f), tail + glm::vec2(-8.0f, -22.0f), 6.0f);
            line(tail + glm::vec2(2.0f, -2.0f), tail + glm::vec2(22.0f, 8.0f), 6.0f);
            break;
        }
        case WeaponIcon::Rocket:
            for (float x : {40.0f, 64.0f, 88.0f}) {
                line({x, 40.0f}, {x, 96.0f}, 11.0f);
                const std::array<glm::vec2, 3> tip{{{x - 6.0f, 38.0f}, {x, 22.0f}, {x + 6.0f, 38.0f}}};
                canvas.Polygon(tip, kWhite);
                canvas.Disc({x, 108.0f}, 5.0f, {1.0f, 0.6f, 0.15f, 1.0f});
            }
            break;
        case WeaponIcon::LockOn:
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f}) {
                    // Each corner lies 48 pixels from the centre on both axes, and its arms run
                    // back inwards. For sx = sy = -1 the corner is (16, 16) and the arms end at
                    // (34, 16) and (16, 34).
                    const glm::vec2 corner = c + glm::vec2(sx, sy) * 48.0f;
                    line(corner, corner - glm::vec2(sx * 18.0f, 0.0f), 6.0f);
                    line(corner, corner - glm::vec2(0.0f, sy * 18.0f), 6.0f);
                }
            }
            canvas.Ring(c, 18.0f, 9.0f, kOutline);
            canvas.Ring(c, 18.0f, 5.0f, kWhite);
            canvas.Disc(c, 5.0f, kWhite);
            break;
    }
    return canvas.Finish();
}

ImageData BuildStar(bool filled) {
    SpriteCanvas canvas(128, 128);
    // Set 3 pixels below the canvas centre because a star reaches less far down than up: its
    // points run from y = 9 to about 114.
    const glm::vec2 c(64.0f, 67.0f);
    std::array<glm::vec2, 10> star{};
    for (std::size_t i = 0; i < star.size(); ++i) {
        // Ten steps of 36 degrees make one turn. Even corners are the outer points, starting
        // straight up, and odd ones are the notches.
        star[i] = OnClock(c, i % 2 == 0 ? 58.0f : 24.0f, 36.0f * static_cast<float>(i));
    }
    if (filled) {
        canvas.Polygon(star, {1.0f, 0.8f, 0.15f, 1.0f});
        canvas.PolygonOutline(star, 4.0f, {0.65f, 0.42f, 0.05f, 1.0f});
    } else {
        canvas.PolygonOutline(star, 5.0f, {0.8f, 0.8f, 0.8f, 1.0f});
    }
    return canvas.Finish();
}

ImageData BuildTick() {
    SpriteCanvas canvas(128, 128);
    const glm::vec4 green(0.3f, 0.85f, 0.35f, 1.0f);
    const glm::vec2 a(28.0f, 66.0f);
    const glm::vec2 b(54.0f, 92.0f);
    const glm::vec2 d(102.0f, 36.0f);
    // Both outlines go down before either green stroke; otherwise the second outline would cut
    // across the first stroke at the joint b.
    canvas.Line(a, b, 18.0f, kOutline);
    canvas.Line(b, d, 18.0f, kOutline);
    canvas.Line(a, b, 14.0f, green);
    canvas.Line(b, d, 14.0f, green);
    return canvas.Finish();
}

ImageData BuildMenuIcon(MenuIcon icon) {
    SpriteCanvas canvas(128, 128);
    auto line = [&](glm::vec2 a, glm::vec2 b, float thickness) {
        canvas.Line(a, b, thickness + 4.0f, kOutline);
        canvas.Line(a, b, thickness, kWhite);
    };
    switch (icon) {
        case MenuIcon::Sound: {
            const std::array<glm::vec2, 6> speaker{{{18.0f, 48.0f},
                                                    {40.0f, 48.0f},
                                                    {68.0f, 22.0f},
                                                    {68.0f, 106.0f},
                                                    {40.0f, 80.0f},
                                                    {18.0f, 80.0f}}};
            canvas.PolygonOutline(speaker, 4.0f, kOutline);
            canvas.Polygon(speaker, kWhite);
            // 90 degrees points right, so 40 to 140 opens the waves away from the speaker. The
            // inner one starts near x = 84, clear of the speaker's edge at 68.
            canvas.Arc({70.0f, 64.0f}, 22.0f, 8.0f, 40.0f, 140.0f, kWhite);
            canvas.Arc({70.0f, 64.0f}, 42.0f, 8.0f, 40.0f, 140.0f, kWhite);
            break;
        }
        case MenuIcon::Music:
            canvas.Disc({40.0f, 94.0f}, 16.0f, kWhite);
            canvas.Disc({96.0f, 84.0f}, 16.0f, kWhite);
            line({54.0f, 94.0f}, {54.0f, 28.0f}, 8.0f);
            line({110.0f, 84.0f}, {110.0f, 18.0f}, 8.0f);
            line({54.0f, 30.0f}, {110.0f, 20.0f}, 12.0f);
            break;
        case MenuIcon::Padlock:
            // Runs clockwise from the left (270) over the top (360) to the right, written as 450
            // so that the angle keeps rising. It ends at x = 38 and 90, where the straight legs
            // take over.
            canvas.Arc({64.0f, 56.0f}, 26.0f, 10.0f, 270.0f, 450.0f, kWhite);
            line({38.0f, 56.0f}, {38.0f, 66.0f}, 10.0f);
            line({90.0f, 56.0f}, {90.0f, 66.0f}, 10.0f);
            // Its top edge is at y = 58, so it covers the lower ends of the legs, which run to 66.
            canvas.Box({64.0f, 86.0f}, {36.0f, 28.0f}, 6.0f, kWhite);
            canvas.Disc({64.0f, 84.0f}, 7.0f, kOutline);
            break;
    }
    return canvas.Finish();
}

ImageData BuildPageDot(bool current) {
    const int size = current ? 24 : 16;
    SpriteCanvas canvas(size, size);
    // Leaves one pixel of margin for the soft edge: radius 11 for the current page, 7 for the
    // others.
    const float radius = static_cast<float>(size) / 2.0f - 1.0f;
    canvas.Disc(canvas.Center(), radius,
                current ? glm::vec4(1.0f, 0.86f, 0.35f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.7f));
    return canvas.Finish();
}

}  // namespace engine::textures

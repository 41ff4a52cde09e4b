// Repeating surface textures and the effect textures (decals and particles).
#include "engine/render/procedural/texture_library_internal.h"

namespace engine::textures {
namespace {

// Computes opaque repeating surfaces and partly transparent decal and particle sprites, each on a
// canvas of its own. The noise-based surfaces go through Surface, which hands their shade function
// a position scaled to 0..1; they multiply it by the noise period so that opposite edges meet. The
// decals and particles work in pixels around the canvas centre instead. Seeds are constants and no
// state outlives a call, so a builder gives the same picture each time.
constexpr int kSurfaceSize = 256;

// Eases from 0 at edge0 to 1 at edge1 and stays flat outside. The edges must differ, since their
// gap is the divisor. With edges 0.45 and 0.7, x = 0.5 gives t = 0.2 and a result of 0.04 * 2.6 =
// 0.104.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A seamless texture: the noise lattice spans the image a whole number of times.
template <class Shade>
ImageData Surface(const Shade& shade) {
    SpriteCanvas canvas(kSurfaceSize, kSurfaceSize);
    canvas.Paint([&](glm::vec2 p) { return shade(p / static_cast<float>(kSurfaceSize)); });
    return canvas.Finish({}, true);
}

}  // namespace

ImageData BuildWhite() {
    SpriteCanvas canvas(4, 4);
    canvas.Paint([](glm::vec2) { return glm::vec4(1.0f); });
    return canvas.Finish({}, true);
}

ImageData BuildNoise() {
    // Period 8 equals the factor on uv below, so the image holds exactly one repeat; change both
    // together. The fifth layer has 8 * 16 = 128 cells across 256 pixels, two pixels per cell.
    const TileNoise noise(11, 8, 5);
    return Surface([&](glm::vec2 uv) { return glm::vec4(glm::vec3(noise.Fractal(uv * 8.0f)), 1.0f); });
}

ImageData BuildTerrainDetail() {
    const TileNoise patches(21, 4, 4);
    const TileNoise grain(22, 32, 2);
    const glm::vec3 grass(0.86f, 1.0f, 0.82f);
    const glm::vec3 dirt(1.0f, 0.9f, 0.78f);
    return Surface([&](glm::vec2 uv) {
        const float mix = SmoothStep(0.45f, 0.7f, patches.Fractal(uv * 4.0f));
        const float shade = 0.8f + 0.2f * grain.Fractal(uv * 32.0f);
        return glm::vec4(glm::mix(grass, dirt, mix) * shade, 1.0f);
    });
}

ImageData BuildCamouflage() {
    const TileNoise first(31, 4, 3);
    const TileNoise second(32, 4, 3);
    const glm::vec3 base(0.36f, 0.40f, 0.22f);
    const glm::vec3 dark(0.20f, 0.26f, 0.14f);
    const glm::vec3 brown(0.40f, 0.31f, 0.20f);
    const glm::vec3 black(0.10f, 0.10f, 0.08f);
    return Surface([&](glm::vec2 uv) {
        const float a = first.Fractal(uv * 4.0f);
        // The shift keeps the two fields off the same lattice points. The noise repeats every 4
        // cells, so a constant offset does not break the tiling.
        const float b = second.Fractal(uv * 4.0f + glm::vec2(1.7f));
        glm::vec3 color = base;
        // Later colours cover earlier ones, so the order counts. Black needs a above 0.66, where
        // dark is already at full strength, and b above 0.4; at a = 0.7 and b = 0.6 it hides brown
        // completely.
        color = glm::mix(color, dark, SmoothStep(0.52f, 0.56f, a));
        color = glm::mix(color, brown, SmoothStep(0.56f, 0.6f, b));
        color = glm::mix(color, black, SmoothStep(0.66f, 0.7f, a) * SmoothStep(0.4f, 0.5f, b));
        return glm::vec4(color, 1.0f);
    });
}

ImageData BuildConcrete() {
    const TileNoise stains(41, 4, 4);
    const TileNoise grit(42, 64);
    return Surface([&](glm::vec2 uv) {
        const float stain = stains.Fractal(uv * 4.0f);
        const float fleck = grit.At(uv * 64.0f);
        // The last term turns the highest flecks into dark pits: with stain at 0.5, a fleck of
        // 0.75 gives 0.575, but 0.9 gives 0.55 + 0.04 - 0.12 = 0.47.
        const float grey =
            0.55f + 0.12f * (stain - 0.5f) + 0.1f * (fleck - 0.5f) - 0.12f * SmoothStep(0.75f, 0.9f, fleck);
        return glm::vec4(glm::vec3(grey, grey, grey * 0.97f), 1.0f);
    });
}

ImageData BuildCrater() {
    SpriteCanvas canvas(128, 128);
    const glm::vec2 c = canvas.Center();
    const TileNoise edge(51, 8, 3);
    canvas.Paint([&](glm::vec2 p) {
        const glm::vec2 d = (p - c) / 64.0f;
        const float r = glm::length(d);
        // Maps the full turn to 0..1. Multiplied by 8, the noise period, it makes the rim join up
        // where atan2 jumps from pi to -pi.
        const float angle = std::atan2(d.y, d.x) / (2.0f * 3.14159265f) + 0.5f;
        const float wobble = 0.12f * (edge.Fractal(glm::vec2(angle * 8.0f, r * 2.0f)) - 0.5f);
        // The wobble is at most 0.06 either way. Colour and alpha both use rr, so the soil band
        // follows the ragged rim.
        const float rr = r + wobble;
        const glm::vec3 scorch(0.08f, 0.07f, 0.06f);
        const glm::vec3 soil(0.30f, 0.23f, 0.15f);
        const glm::vec3 color = glm::mix(scorch, soil, SmoothStep(0.45f, 0.75f, rr));
        const float alpha = 0.92f * (1.0f - SmoothStep(0.78f, 0.97f, rr));
        return glm::vec4(color, alpha);
    });
    return canvas.Finish();
}

ImageData BuildBulletHole() {
    SpriteCanvas canvas(64, 64);
    const glm::vec2 c = canvas.Center();
    canvas.Disc(c, 20.0f, {0.35f, 0.33f, 0.3f, 0.45f});
    for (int i = 0; i < 6; ++i) {
        // Odd cracks turn 9 degrees further, which breaks the even spacing: 20, 89, 140, 209, 260,
        // 329. Their outer ends cycle through radii 18, 24 and 30, inside the 32-pixel half-width.
        const float angle = 20.0f + 60.0f * static_cast<float>(i) + 9.0f * static_cast<float>(i % 2);
        canvas.Line(OnClock(c, 6.0f, angle), OnClock(c, 18.0f + 6.0f * static_cast<float>(i % 3), angle),
                    1.5f, {0.1f, 0.1f, 0.1f, 0.8f});
    }
    // Painted last to cover the inner ends of the cracks, which start at radius 6.
    canvas.Disc(c, 7.0f, {0.05f, 0.05f, 0.05f, 1.0f});
    return canvas.Finish();
}

ImageData BuildBlood() {
    SpriteCanvas canvas(128, 128);
    Dice dice(61);
    const glm::vec4 red(0.45f, 0.02f, 0.02f, 0.9f);
    canvas.Disc(canvas.Center(), 30.0f, red);
    for (int i = 0; i < 14; ++i) {
        // The draws run in a fixed order of angle, distance, stroke width and drop radius; adding
        // or swapping one changes the whole splat. The farthest drop reaches 52 + 8 = 60 pixels,
        // within the half-width of 64.
        const float angle = dice.Range(0.0f, 360.0f);
        const float distance = dice.Range(20.0f, 52.0f);
        const glm::vec2 at = OnClock(canvas.Center(), distance, angle);
        canvas.Line(OnClock(canvas.Center(), 20.0f, angle), at, dice.Range(3.0f, 7.0f), red);
        canvas.Disc(at, dice.Range(3.0f, 8.0f), red);
    }
    return canvas.Finish();
}

ImageData BuildParticle() {
    SpriteCanvas canvas(64, 64);
    const glm::vec2 c = canvas.Center();
    canvas.Paint([&](glm::vec2 p) {
        // Without the cap, r would pass 1 in the corners and the squared falloff would rise again.
        const float r = std::min(glm::length(p - c) / 32.0f, 1.0f);
        return glm::vec4(1.0f, 1.0f, 1.0f, (1.0f - r) * (1.0f - r));
    });
    return canvas.Finish();
}

ImageData BuildSmoke() {
    SpriteCanvas canvas(128, 128);
    const glm::vec2 c = canvas.Center();
    const TileNoise puff(71, 4, 4);
    canvas.Paint([&](glm::vec2 p) {
        const float r = std::min(glm::length(p - c) / 64.0f, 1.0f);
        const float body = 1.0f - SmoothStep(0.3f, 1.0f, r);
        // 128 / 32 = 4 cells, one noise period across the sprite. Where n exceeds 2/3 the density
        // factor passes 1, hence the clamp on alpha.
        const float n = puff.Fractal(p / 32.0f);
        return glm::vec4(glm::vec3(0.75f + 0.25f * n), std::clamp(body * (0.4f + 0.9f * n), 0.0f, 1.0f));
    });
    return canvas.Finish();
}

ImageData BuildMuzzleFlash() {
    SpriteCanvas canvas(128, 128);
    const glm::vec2 c = canvas.Center();
    canvas.Paint([&](glm::vec2 p) {
        const glm::vec2 d = (p - c) / 64.0f;
        const float r = glm::length(d);
        const float angle = std::atan2(d.y, d.x);
        // Six rays over a hot core: the rays narrow as they reach out.
        const float rays = std::pow(std::abs(std::cos(angle * 3.0f)), 8.0f);
        // Reach runs from 0.35 between rays to 0.95 along them, so the flash ends inside the
        // half-width. At r = 0.35 alpha is 0 between rays and about 0.63 on one.
        const float reach = 0.35f + 0.6f * rays;
        const float alpha = std::clamp(1.0f - r / reach, 0.0f, 1.0f);
        const glm::vec3 hot(1.0f, 0.97f, 0.85f);
        const glm::vec3 flame(1.0f, 0.6f, 0.15f);
        return glm::vec4(glm::mix(hot, flame, SmoothStep(0.05f, 0.5f, r)), alpha);
    });
    return canvas.Finish();
}

}  // namespace engine::textures

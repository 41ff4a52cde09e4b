/*
 * Decides what a view draws: it gathers the frame's lights, culls mesh renderers against the view
 * and sorts the rest into an opaque and a blended list. GatherLights picks the directional light
 * and the nearest point lights, and Build takes its result, whose order gives each point light its
 * bit in an item's mask. For each renderer in view, Build derives its size in pixels, and from
 * that an impostor or a level of detail, then a program and a batching key. The helpers work on a
 * bounding sphere in world space, so their answers are estimates that favour drawing.
 */
#include "engine/render/draw_list_internal.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_access.hpp>

#include "engine/base/hash.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

namespace engine {

// ------------------------------------------------------------------------------------ lights and culling

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A point is inside when its clip coordinates satisfy -w <= x <= w, and likewise for y and z.
    // Written with matrix rows, x >= -w is dot(row3 + row0, p) >= 0, which is one plane; the six
    // sums and differences give all the sides, with their normals pointing inwards.
    const glm::vec4 row0 = glm::row(viewProjection, 0);
    const glm::vec4 row1 = glm::row(viewProjection, 1);
    const glm::vec4 row2 = glm::row(viewProjection, 2);
    const glm::vec4 row3 = glm::row(viewProjection, 3);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // With unit normals the plane equation gives a distance in world units, which Touches compares
    // with a radius.
    for (glm::vec4& plane : planes_)
        plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Touches(const glm::vec3& center, float radius) const {
    for (const glm::vec4& plane : planes_) {
        // The sphere is rejected only when it lies wholly behind one plane. One near a corner can
        // pass while outside the view, which costs a draw but never drops something visible.
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

FrameLights GatherLights(const RenderScene& scene, const glm::vec3& viewer) {
    FrameLights lights;
    lights.ambient = glm::vec3(scene.settings().ambientLight);
    const Light* sun = nullptr;
    std::vector<std::pair<float, const Light*>> points;
    for (const Light* light : scene.lights()) {
        // Lights without intensity are left out here, so they cannot take one of the limited
        // places from a light that shines.
        if (light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            // The brightest directional light wins, and on a tie the first in the scene's list;
            // the others add nothing to the frame.
            if (!sun || light->intensity > sun->intensity) sun = light;
        } else if (light->range > 0.0f) {
            points.emplace_back(glm::distance(light->transform().position(), viewer), light);
        }
    }
    if (sun) {
        lights.direction = glm::normalize(sun->transform().forward());
        lights.color = glm::vec3(sun->color) * sun->intensity;
    } else {
        // Without a directional light a fixed one shining downwards is used, so the scene is not
        // lit by ambient light alone.
        lights.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.5f));
        lights.color = glm::vec3(0.8f);
    }
    const size_t count = std::min(points.size(), static_cast<size_t>(gl::kMaxPointLights));
    // Only the nearest `count` lights need to be in order; the rest are dropped. Nearness is
    // measured from the viewer, so a far light can miss its place even when it stands beside a
    // visible mesh.
    std::partial_sort(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count), points.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    lights.pointCount = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i) {
        const Light& light = *points[i].second;
        lights.pointPositionRange[i] = glm::vec4(light.transform().position(), light.range);
        lights.pointColor[i] = glm::vec3(light.color) * light.intensity;
    }
    return lights;
}

// ------------------------------------------------------------------------------------------- materials

int ShadingOf(const Shader& shader) {
    // Tested before the blend mode, so this shader gets 2 however it blends. Any other shader that
    // is not opaque gets 1, the same as Unlit.
    if (shader.name() == "Destroyed") return 2;
    if (shader.name() == "Unlit" || shader.blend() != ShaderBlend::Opaque) return 1;
    return 0;
}

ShaderBlend BlendOf(const Material& material) {
    return material.shader().isImageEffect() ? ShaderBlend::Opaque : material.shader().blend();
}

const Material& DefaultMaterial() {
    // One shared instance that lives until the program ends, so draw items can point to it and
    // renderers without a material share a batch key.
    static const Material material;
    return material;
}

// -------------------------------------------------------------------------- levels of detail, impostors

int ChooseLevel(const MeshDetail& detail, float unitPixels) {
    int chosen = 0;
    for (int i = 1; i < detail.levelCount; ++i) {
        const DetailLevel& level = detail.levels[static_cast<size_t>(i)];
        // A level qualifies when its cells stay small enough on the screen: cells of 0.1 units at
        // 20 pixels per unit cover 2 pixels, so `mostCellPixels` must be at least 2. The last
        // level that qualifies wins, and level 0 remains when none does.
        if (level.cellSize * unitPixels <= level.mostCellPixels) chosen = i;
    }
    return chosen;
}

namespace {

// Renderers this large (the ground) draw after the rest.
constexpr float kLargeRadius = 60.0f;

// Screen pixels per world unit at a distance along the view.
float PixelsPerUnit(const Camera& camera, float viewportHeight, float depth) {
    // An orthographic view has the same scale at every depth; the lower limit avoids dividing by
    // zero.
    if (camera.orthographic) return viewportHeight * 0.5f / std::max(camera.orthographicSize, 1e-4f);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // The depth is held at the near plane or beyond, so an object around or behind the camera gets
    // a large finite scale. With 90 degrees, a height of 1080 and depth 10 this is 540 / 10 = 54
    // pixels per unit.
    return viewportHeight * 0.5f / (tanHalf * std::max(depth, camera.nearClipPlane));
}

// Impostors are seen from at least this far above their own horizon (the sine of the angle): flatter views
// show the sides the pictures keep least of.
constexpr float kLowestImpostorView = 0.2f;
// Column lengths of a transform within this ratio count as one scale, which the pictures assume.
constexpr float kUniformScaleRatio = 0.98f;

// Whether a mesh renderer in view draws as its impostor: small on the screen, seen from above, and in a look
// the pictures keep (the lit standard shader without a texture, no mirror, one scale).
bool WantsImpostor(const Camera& camera, float impostorPixels, float diameterPixels, float radius,
                   const glm::mat3& linear, const glm::vec3& toViewer, const Material& material,
                   bool mirrored) {
    // A limit of zero or less turns impostors off. The cheap tests come first, and most of the
    // vector work is left for renderers that pass them.
    if (impostorPixels <= 0.0f || diameterPixels > impostorPixels || camera.orthographic) return false;
    if (radius > kLargeRadius || mirrored) return false;
    if (ShadingOf(material.shader()) != 0 || BlendOf(material) != ShaderBlend::Opaque ||
        material.mainTexture())
        return false;
    const glm::vec3 lengths(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
    const float shortest = std::min({lengths.x, lengths.y, lengths.z});
    // Column lengths of 1, 1 and 0.97 fail, since 0.97 is below 0.98 * 1.
    if (shortest < kUniformScaleRatio * std::max({lengths.x, lengths.y, lengths.z})) return false;
    // The second column is the mesh's own up axis in the world, so a tilted object is judged by
    // its own horizon. The limit of 0.2 is about 11.5 degrees above it.
    return glm::dot(glm::normalize(toViewer), linear[1] / lengths.y) >= kLowestImpostorView;
}

// Bits of the point lights whose range reaches the bounding sphere.
int ReachingLights(const FrameLights& lights, const glm::vec3& center, float radius) {
    int reaching = 0;
    for (int i = 0; i < lights.pointCount; ++i) {
        const glm::vec4& light = lights.pointPositionRange[static_cast<size_t>(i)];
        // Bit i stands for entry i of the frame's point lights, so the mask only has meaning
        // together with the same FrameLights.
        if (glm::distance(glm::vec3(light), center) < light.w + radius) reaching |= 1 << i;
    }
    return reaching;
}

uint64_t CombineKey(uint64_t mesh, uint64_t material, bool mirrored) {
    uint64_t key = mesh * kGoldenGamma;
    key ^= material + 0x7F4A7C159E3779B9ull + (key << 6) + (key >> 2);
    // Inverting the bits gives a mirrored instance a different key from an unmirrored one with the
    // same mesh and material, which keeps the two out of one batch.
    return mirrored ? ~key : key;
}

}  // namespace

// ----------------------------------------------------------------------------------------- the list

void MeshDrawList::Build(const RenderScene& scene, const MeshView& view, const FrameLights& lights,
                         MeshSource& meshes) {
    const Frustum frustum(view.viewProjection);
    const glm::vec3 viewer = view.camera.transform().position();
    const glm::vec3 forward = view.camera.transform().forward();
    opaque.clear();
    blended.clear();
    culled = 0;
    for (const MeshRenderer* renderer : scene.meshRenderers()) {
        const Mesh& mesh = renderer->mesh;
        if (!mesh || !mesh.data() || mesh.data()->IsEmpty()) continue;
        const glm::mat4& model = renderer->transform().localToWorld();
        const glm::mat3 linear(model);
        // The columns' lengths are the scales along the mesh's axes. Using the largest for the
        // radius keeps the sphere around a mesh that is stretched in one direction.
        const float largestScale =
            std::sqrt(std::max({glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                                glm::dot(linear[2], linear[2])}));
        const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.bounds().Center(), 1.0f));
        const float radius = glm::length(mesh.bounds().Size()) * 0.5f * largestScale;
        // Culling comes before the request for detail, so meshes out of view never ask the mesh
        // source for any. Only these rejections count in `culled`, not empty meshes or those
        // without detail.
        if (!frustum.Touches(center, radius)) {
            ++culled;
            continue;
        }
        const MeshDetail* detail = meshes.DetailOf(mesh);
        if (!detail) continue;
        // Depth along the view direction, not the straight distance; it is negative for a centre
        // behind the viewer.
        const float depth = glm::dot(center - viewer, forward);
        const float pixelsPerUnit = PixelsPerUnit(view.camera, view.viewportHeight, depth);
        const Material* material = renderer->material ? renderer->material.get() : &DefaultMaterial();
        // Scale (-1, 1, 1) gives a negative determinant, while (-1, -1, 1) gives a positive one,
        // being only a half turn.
        const bool mirrored = glm::determinant(linear) < 0.0f;
        // Instances no point light reaches draw with the program without point lights.
        const int reaching = ReachingLights(lights, center, radius);
        // The mesh source is asked for an impostor only after the look and size qualify.
        const bool impostor = WantsImpostor(view.camera, view.impostorPixels, 2.0f * radius * pixelsPerUnit,
                                            radius, linear, viewer - center, *material, mirrored) &&
                              meshes.HasImpostor(mesh);
        // Impostors all take level 0, so the level does not split their batches.
        const int level = impostor ? 0 : ChooseLevel(*detail, largestScale * pixelsPerUnit);
        // An impostor keeps its program even when point lights reach it.
        const MeshProgram program = impostor        ? MeshProgram::Impostor
                                    : reaching != 0 ? MeshProgram::PointLit
                                                    : MeshProgram::Plain;
        // Level and program are packed into one number, added below to the mesh id times 16: level
        // 2 with program value 1 gives 7, and mesh 5 then gives 87. The packed number must stay
        // below 16, or it would run into the values of the next mesh id.
        const uint64_t look = static_cast<uint64_t>(level) * 3 + static_cast<uint64_t>(program);
        const MeshItem item{CombineKey(mesh.id() * 16 + look, material->BatchKey(), mirrored),
                            program,
                            level,
                            radius > kLargeRadius,
                            depth,
                            reaching,
                            renderer,
                            material,
                            mirrored};
        (BlendOf(*material) == ShaderBlend::Opaque ? opaque : blended).push_back(item);
    }
    // The ground last; those of one program together, to switch programs seldom.
    std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
        // When just one is large, the other goes first, since `b.large` is then true exactly when
        // `a` is small.
        if (a.large != b.large) return b.large;
        if (a.program != b.program) return a.program < b.program;
        // Puts equal keys next to each other, so instances that can share a batch are adjacent.
        return a.key < b.key;
    });
    // Farthest first, because a blended surface mixes with what is already drawn behind it. Items
    // at the same depth have no fixed order.
    std::sort(blended.begin(), blended.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
}

}  // namespace engine

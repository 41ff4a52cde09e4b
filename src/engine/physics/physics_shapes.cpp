// Collider descriptions turned into Bullet shapes, sized by the object's scale.
#include <algorithm>
#include <cmath>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/physics_world_internal.h"

namespace engine {
namespace {

// Floor for half extents and radii, so a zero size or scale gives a very thin shape instead of a
// degenerate one.
constexpr float kSmallest = 1e-4f;
// Bullet rounds a hull by its margin; keep that rounding small so the hull stays the mesh's size.
constexpr float kHullMargin = 0.01f;

// A sphere cannot stretch, so it takes the largest scale: (1, -3, 2) gives 3.
float LargestAxis(const glm::vec3& scale) {
    const glm::vec3 a = glm::abs(scale);
    return std::max({a.x, a.y, a.z});
}

// Fills built and shift only on success. On failure the shape stays null, which keeps the collider
// out of the physics world.
void BuildHull(const std::vector<glm::vec3>& points, const glm::vec3& scale, BuiltShape& built,
               btVector3& shift) {
    std::vector<float> coordinates;
    coordinates.reserve(points.size() * 3);
    for (const glm::vec3& point : points) {
        const glm::vec3 scaled = point * scale;
        // One NaN or infinite coordinate would spoil the whole hull, so such points are dropped.
        if (!std::isfinite(scaled.x) || !std::isfinite(scaled.y) || !std::isfinite(scaled.z)) continue;
        coordinates.insert(coordinates.end(), {scaled.x, scaled.y, scaled.z});
    }
    // Twelve floats are four points, the fewest that can enclose a volume.
    if (coordinates.size() < 12) return;
    btConvexHullComputer hull;
    hull.compute(coordinates.data(), 3 * static_cast<int>(sizeof(float)),
                 static_cast<int>(coordinates.size() / 3), 0.0f, 0.0f);
    if (hull.vertices.size() < 4 || hull.faces.size() < 4) return;
    // The mean of the hull's corners lies inside it, so the body turns about a point within its shape.
    btVector3 centre(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < hull.vertices.size(); ++i)
        centre += hull.vertices[i];
    centre /= static_cast<float>(hull.vertices.size());
    auto shape = std::make_unique<btConvexHullShape>();
    // Corners are stored relative to the centre, and shift later puts the hull back in place.
    // Passing false postpones the bounds update, so recalcLocalAabb must follow the loop.
    for (int i = 0; i < hull.vertices.size(); ++i)
        shape->addPoint(hull.vertices[i] - centre, false);
    shape->recalcLocalAabb();
    shape->setMargin(kHullMargin);
    float inner = 1e30f;
    // The first three corners of each face give its plane, in the same centred coordinates as the
    // shape. For a unit cube each plane lies at distance 0.5, so inner ends as 0.5.
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* edge = &hull.edges[hull.faces[f]];
        const btVector3 p0 = hull.vertices[edge->getSourceVertex()] - centre;
        const btConvexHullComputer::Edge* next = edge->getNextEdgeOfFace();
        const btVector3 p1 = hull.vertices[next->getSourceVertex()] - centre;
        const btVector3 p2 = hull.vertices[next->getNextEdgeOfFace()->getSourceVertex()] - centre;
        btVector3 normal = (p1 - p0).cross(p2 - p0);
        // Nearly collinear corners have no usable normal, so the face adds no plane.
        if (normal.length2() < 1e-20f) continue;
        normal.normalize();
        float distance = normal.dot(p0);
        // The centre is inside: an outward plane lies at a positive distance from it.
        if (distance < 0.0f) {
            normal = -normal;
            distance = -distance;
        }
        built.planes.emplace_back(normal.x(), normal.y(), normal.z(), distance);
        inner = std::min(inner, distance);
    }
    // Fewer than four planes cannot bound a solid; the partial list is cleared so that no planes
    // remain without a shape.
    if (built.planes.size() < 4) {
        built.planes.clear();
        return;
    }
    built.innerRadius = std::max(inner, kSmallest);
    built.shape = std::move(shape);
    shift = centre;
}

}  // namespace

// Scale is baked into the shape's dimensions, and localPose holds only an offset from the object.
// innerRadius later sets the motion threshold and swept sphere in ConfigureDynamicBody.
BuiltShape BuildShape(const ColliderShape& description, const glm::vec3& center, const glm::vec3& scale,
                      ShapeCache& cache) {
    BuiltShape built;
    btVector3 shift(0.0f, 0.0f, 0.0f);
    switch (description.kind) {
        case ColliderShape::Kind::Box: {
            // Size (2, 1, 0) at scale (1, -3, 1) gives half extents (1, 1.5, 0.0001).
            const glm::vec3 half = glm::max(glm::abs(description.size * scale) * 0.5f, glm::vec3(kSmallest));
            // The number tells box, sphere and the three capsule axes apart, and the vector
            // carries each dimension the factory uses. A new factory input has to become part of
            // this key.
            built.shape = cache.Get(0, half, [&] { return std::make_shared<btBoxShape>(ToBullet(half)); });
            built.innerRadius = std::min({half.x, half.y, half.z});
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float radius = std::max(std::abs(description.radius) * LargestAxis(scale), kSmallest);
            built.shape = cache.Get(1, glm::vec3(radius, 0.0f, 0.0f),
                                    [&] { return std::make_shared<btSphereShape>(radius); });
            built.innerRadius = radius;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(description.direction, 0, 2);
            const glm::vec3 a = glm::abs(scale);
            // The two axes across the capsule: for direction 1 these are 2 and 0. The larger scale
            // wins, since the cross-section stays round.
            const float radial = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            const float radius = std::max(std::abs(description.radius) * radial, kSmallest);
            // Height includes both caps: height 2 with radius 0.5 at unit scale leaves a core of
            // 1. When the caps alone reach the height, the core is 0 and the capsule becomes a
            // sphere.
            const float height = std::abs(description.height) * a[axis];
            // Bullet measures a capsule between the centres of its caps.
            const float core = std::max(height - 2.0f * radius, 0.0f);
            built.shape = cache.Get(2 + axis, glm::vec3(radius, core, 0.0f),
                                    [&]() -> std::shared_ptr<btCollisionShape> {
                                        if (axis == 0) return std::make_shared<btCapsuleShapeX>(radius, core);
                                        if (axis == 1) return std::make_shared<btCapsuleShape>(radius, core);
                                        return std::make_shared<btCapsuleShapeZ>(radius, core);
                                    });
            built.innerRadius = radius;
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
            if (description.points) BuildHull(*description.points, scale, built, shift);
            break;
    }
    built.localPose.setIdentity();
    // The centre is multiplied by the signed scale, so a mirrored object mirrors its offset. shift
    // is added unscaled because the hull was built from points already scaled; it is zero for the
    // other kinds.
    built.localPose.setOrigin(ToBullet(center * scale) + shift);
    return built;
}

}  // namespace engine

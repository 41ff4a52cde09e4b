/*
 * Keeps a mesh renderer in the render scene while it is enabled, gives it a private material on
 * request and computes its world box.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/object/transform.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

Material& MeshRenderer::OwnMaterial() {
    if (!material) {
        // Any other holder of the pointer counts as sharing, not just renderers, so code that
        // keeps a copy of it causes a clone here.
        material = std::make_shared<Material>();
    } else if (material.use_count() > 1) {
        material = material->Clone();
    }
    return *material;
}

MeshBounds MeshRenderer::worldBounds() const {
    MeshBounds world;
    const MeshBounds& local = mesh.bounds();
    if (local.IsEmpty()) return world;
    const glm::mat4& toWorld = transform().localToWorld();
    // The three bits of corner choose max or min per axis: 5 is binary 101 and takes max.x, min.y
    // and max.z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? local.max.x : local.min.x,
                              (corner & 2) ? local.max.y : local.min.y,
                              (corner & 4) ? local.max.z : local.min.z);
        world.Include(glm::vec3(toWorld * glm::vec4(point, 1.0f)));
    }
    return world;
}

void MeshRenderer::OnEnable() {
    runtime().renderScene().Add(*this);
    registered_ = true;
}

void MeshRenderer::OnDisable() {
    runtime().renderScene().Remove(*this);
    registered_ = false;
}

MeshRenderer::~MeshRenderer() {
    if (registered_) runtime().renderScene().Remove(*this);
}

}  // namespace engine

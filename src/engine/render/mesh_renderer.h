#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share a mesh are drawn together in
// one instanced call per material look, so thousands of units stay cheap.
#include <memory>

#include "engine/object/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/procedural/mesh_data.h"

namespace engine {

class MeshRenderer : public Behaviour {
  public:
    Mesh mesh;
    /// Null draws with the default white "Standard" material. Shared when assigned to several renderers.
    std::shared_ptr<Material> material;

    /// The material of this renderer alone: a material shared with others (or none) is first replaced by a
    /// private copy, so changing it changes only this renderer.
    Material& OwnMaterial();
    /// The box around the mesh in world space (its eight corners transformed); empty without a mesh.
    MeshBounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

  private:
    bool registered_ = false;
};

/// The body of a walking figure. Figures animate by moving their parts' transforms, so it draws like a
/// MeshRenderer; it exists so data and code can name the kind of renderer a figure has.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace engine

#pragma once
// The renderer's draw decisions, kept free of GL so that tests can drive them: which mesh renderers a camera
// sees, at which level of detail or as a flat picture of themselves, which point lights reach each, and the
// order in which the draws go out.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl_shaders_internal.h"
#include "engine/render/shader.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderScene;

/// The six planes of a view, normalised so that distances to them are in world units.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    /// False only when the sphere lies wholly outside one plane.
    bool Touches(const glm::vec3& center, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_;
};

/// The light a camera's draws share.
struct FrameLights {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{0.0f};
    glm::vec3 ambient{0.0f};
    int pointCount = 0;
    std::array<glm::vec4, gl::kMaxPointLights> pointPositionRange{};
    std::array<glm::vec3, gl::kMaxPointLights> pointColor{};
};

/// The brightest directional light (a soft sun from above when there is none), the scene's ambient light
/// and the lit point lights with a range nearest `viewer`, at most kMaxPointLights of them, nearest first.
FrameLights GatherLights(const RenderScene& scene, const glm::vec3& viewer);

/// How a material's shader shades meshes: 0 lit ("Standard", and effect shaders and empty handles), 1 unlit
/// (also every blended shader), 2 "Destroyed".
int ShadingOf(const Shader& shader);
/// Effect shaders draw meshes opaque.
ShaderBlend BlendOf(const Material& material);
/// The material of a mesh renderer that has none.
const Material& DefaultMaterial();

/// A level of detail of a mesh: drawn while one cell of `cellSize` mesh units covers at most
/// `mostCellPixels` screen pixels. The full mesh has cell size 0.
struct DetailLevel {
    float cellSize = 0.0f;
    float mostCellPixels = 0.0f;
};

/// The levels a mesh has, finest first.
struct MeshDetail {
    static constexpr int kMostLevels = 4;
    int levelCount = 0;
    std::array<DetailLevel, kMostLevels> levels{};
};

/// The coarsest level whose cells stay under their limit at `unitPixels` screen pixels per mesh unit.
int ChooseLevel(const MeshDetail& detail, float unitPixels);

/// What the draw list asks of the meshes' copies on the GPU.
class MeshSource {
  public:
    /// The mesh's levels, its copy made on first use; null when it has nothing to draw.
    virtual const MeshDetail* DetailOf(const Mesh& mesh) = 0;
    /// Whether the mesh has a picture of itself, made on first use.
    virtual bool HasImpostor(const Mesh& mesh) = 0;

  protected:
    ~MeshSource() = default;
};

/// The program a mesh renderer in view draws with.
enum class MeshProgram { Plain, PointLit, Impostor };

/// A mesh renderer in view, with what groups it into one instanced draw.
struct MeshItem {
    uint64_t key;  // mesh, level of detail or impostor, program, material look and mirroring
    MeshProgram program;
    int level;
    bool large;          // drawn after the others, so the ground is hidden behind units before it is shaded
    float distance;      // along the view
    int reachingLights;  // bits of the frame's point lights that reach it
    const MeshRenderer* renderer;
    const Material* material;
    bool mirrored;
};

/// What a camera draws with and how far it sees.
struct MeshView {
    const Camera& camera;
    glm::mat4 viewProjection;
    float viewportHeight;  // pixels
    /// Meshes that span at most this many pixels draw as their impostor; 0 for none.
    float impostorPixels;
};

/// A camera's mesh draws. Opaque items come grouped by program and then by key, the large ones (the ground)
/// last; blended items far to near. Equal keys are neighbours, so each run of them is one instanced draw.
struct MeshDrawList {
    std::vector<MeshItem> opaque;
    std::vector<MeshItem> blended;
    /// Mesh renderers wholly outside the view.
    int culled = 0;

    /// Replaces the lists with the draws of the scene's mesh renderers seen from `view`.
    void Build(const RenderScene& scene, const MeshView& view, const FrameLights& lights, MeshSource& meshes);
    bool IsEmpty() const { return opaque.empty() && blended.empty(); }
};

}  // namespace engine

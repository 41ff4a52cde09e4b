#pragma once
// What there is to draw, kept without GL so that headless runs hold the same state: the live cameras,
// lights, mesh, line and particle renderers (each registers while enabled on an active object), the scene's
// ambient light and fog, the quality level they obey, and the libraries of meshes, textures and sprites by
// name.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/quality_settings.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshLibrary;
class MeshRenderer;
class ParticleSystem;
class TextureLibrary;

class RenderScene {
  public:
    /// Draws at the level `quality` holds, which must outlive the scene; its owner may change the level at
    /// any time and the next frame follows.
    explicit RenderScene(QualitySettings& quality);
    ~RenderScene();
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    QualitySettings& quality() { return quality_; }
    const QualitySettings& quality() const { return quality_; }

    /// Live particles over all systems (the quality level's particle budget caps it).
    int liveParticles() const { return liveParticles_; }
    /// Particle systems report births (positive) and deaths (negative).
    void CountParticles(int change) { liveParticles_ += change; }
    /// 1, 2, 3 ... for the particle systems in the order they wake, so their random sequences repeat per run.
    uint64_t NextParticleSeed() { return ++particleSeeds_; }

    /// The library mesh called name (built on first use); an empty handle for an unknown name.
    Mesh FindMesh(std::string_view name);
    /// A library texture by name; an empty handle for an unknown name.
    Texture FindTexture(std::string_view name);
    /// A library sprite by name; an empty handle for an unknown name.
    Sprite FindSprite(std::string_view name);
    // The three Find calls are safe from several threads, so that a scene's pictures and models can be made
    // side by side before it is built.
    const MeshLibrary& meshLibrary() const { return *meshLibrary_; }
    const TextureLibrary& textureLibrary() const { return *textureLibrary_; }

    /// The main camera: the first enabled camera tagged "MainCamera" on an active object, in the order they
    /// were enabled; when none is tagged, the enabled camera with the greatest depth; null when there is
    /// none.
    Camera* mainCamera() const;

    // Registration by the components themselves (OnEnable / OnDisable).
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(LineRenderer& line);
    void Remove(LineRenderer& line);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);

    /// Live components in the order they were enabled (renderers and particles: in no particular order).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

  private:
    template <class Handle>
    Handle FindOrMake(std::map<std::string, Handle, std::less<>>& made, std::string_view name,
                      const std::function<Handle()>& make);

    RenderSettings settings_;
    QualitySettings& quality_;
    int liveParticles_ = 0;
    uint64_t particleSeeds_ = 0;
    std::unique_ptr<MeshLibrary> meshLibrary_;
    std::unique_ptr<TextureLibrary> textureLibrary_;
    std::mutex libraryMutex_;  // guards the three maps below
    std::map<std::string, Mesh, std::less<>> meshes_;
    std::map<std::string, Texture, std::less<>> textures_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace engine

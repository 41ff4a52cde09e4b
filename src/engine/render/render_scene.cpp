#include "engine/render/render_scene.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/procedural/mesh_library.h"
#include "engine/render/procedural/texture_library.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Keeps the order: cameras and lights are few and their order decides which one wins.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Renderers are many and unordered, so the last one fills the gap.
template <class T>
void RemoveUnordered(std::vector<T*>& list, T& item) {
    auto found = std::find(list.begin(), list.end(), &item);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
}
}  // namespace

RenderScene::RenderScene(QualitySettings& quality)
    : quality_(quality),
      meshLibrary_(std::make_unique<MeshLibrary>()),
      textureLibrary_(std::make_unique<TextureLibrary>()) {}

RenderScene::~RenderScene() = default;

// Each handle is made outside the lock, so that several threads make different ones at once; the first
// one kept wins.
template <class Handle>
Handle RenderScene::FindOrMake(std::map<std::string, Handle, std::less<>>& made, std::string_view name,
                               const std::function<Handle()>& make) {
    {
        std::lock_guard lock(libraryMutex_);
        if (auto cached = made.find(name); cached != made.end()) return cached->second;
    }
    Handle handle = make();
    if (!handle) return handle;
    std::lock_guard lock(libraryMutex_);
    return made.emplace(std::string(name), std::move(handle)).first->second;
}

Mesh RenderScene::FindMesh(std::string_view name) {
    return FindOrMake<Mesh>(meshes_, name, [&] {
        const MeshData* data = meshLibrary_->Find(name);
        return data ? Mesh::Borrow(std::string(name), *data) : Mesh();
    });
}

// Textures and sprites come from the same library of pictures. The handle draws its picture when it is first
// needed and holds the only copy, which the renderer frees once uploaded: the library can draw it again.
Texture RenderScene::FindTexture(std::string_view name) {
    return FindOrMake<Texture>(textures_, name, [&] {
        const auto& names = textureLibrary_->Names();
        if (!std::binary_search(names.begin(), names.end(), name)) return Texture();
        const TextureLibrary* library = textureLibrary_.get();
        return Texture::Drawn(std::string(name),
                              [library, key = std::string(name)] { return library->Draw(key); });
    });
}

Sprite RenderScene::FindSprite(std::string_view name) {
    return FindOrMake<Sprite>(sprites_, name, [&] {
        Texture image = FindTexture(name);
        return image ? Sprite(std::move(image)) : Sprite();
    });
}

Camera* RenderScene::mainCamera() const {
    Camera* deepest = nullptr;
    for (Camera* camera : cameras_) {
        if (camera->CompareTag("MainCamera")) return camera;
        if (!deepest || camera->depth > deepest->depth) deepest = camera;
    }
    return deepest;
}

void RenderScene::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void RenderScene::Remove(Camera& camera) {
    RemoveKeepingOrder(cameras_, camera);
}
void RenderScene::Add(Light& light) {
    AddOnce(lights_, light);
}
void RenderScene::Remove(Light& light) {
    RemoveKeepingOrder(lights_, light);
}
void RenderScene::Add(MeshRenderer& renderer) {
    meshRenderers_.push_back(&renderer);
}
void RenderScene::Remove(MeshRenderer& renderer) {
    RemoveUnordered(meshRenderers_, renderer);
}
void RenderScene::Add(LineRenderer& line) {
    AddOnce(lines_, line);
}
void RenderScene::Remove(LineRenderer& line) {
    RemoveUnordered(lines_, line);
}
void RenderScene::Add(ParticleSystem& particles) {
    AddOnce(particleSystems_, particles);
}
void RenderScene::Remove(ParticleSystem& particles) {
    RemoveUnordered(particleSystems_, particles);
}

}  // namespace engine

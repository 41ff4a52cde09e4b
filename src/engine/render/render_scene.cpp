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

Mesh RenderScene::FindMesh(std::string_view name) {
    if (auto cached = meshes_.find(name); cached != meshes_.end()) return cached->second;
    const MeshData* data = meshLibrary_->Find(name);
    if (!data) return Mesh();
    Mesh mesh = Mesh::Borrow(std::string(name), *data);
    meshes_.emplace(std::string(name), mesh);
    return mesh;
}

// Textures and sprites come from the same library of pictures; the handle borrows the library's pixels.
Texture RenderScene::FindTexture(std::string_view name) {
    if (auto cached = textures_.find(name); cached != textures_.end()) return cached->second;
    const ImageData* image = textureLibrary_->Find(name);
    if (!image || !image->IsValid()) return Texture();
    Texture texture =
        Texture::Borrow(std::string(name), glm::ivec2(image->width, image->height), image->pixels.data());
    textures_.emplace(std::string(name), texture);
    return texture;
}

Sprite RenderScene::FindSprite(std::string_view name) {
    if (auto cached = sprites_.find(name); cached != sprites_.end()) return cached->second;
    Texture image = FindTexture(name);
    if (!image) return Sprite();
    Sprite sprite(std::move(image));
    sprites_.emplace(std::string(name), sprite);
    return sprite;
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

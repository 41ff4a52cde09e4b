/*
 * Makes mesh handles that share one immutable asset, and converts them to and from "mesh:NAME".
 * Create and Borrow both end in Make, which settles where the data lives, measures it once and
 * gives it an id.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include "engine/reflect/builtin_codecs.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Starts at 1 because id 0 marks an empty handle; atomic, so meshes made on several threads get
// different ids.
std::atomic<uint64_t> nextMeshId{1};
// name() and bounds() return references, so empty handles need objects that outlive the call.
const std::string kNoName;
const MeshBounds kNoBounds;
}  // namespace

Mesh Mesh::Make(std::string name, const MeshData* data, std::unique_ptr<MeshData> owned) {
    auto asset = std::make_shared<Asset>();
    asset->name = std::move(name);
    asset->owned = std::move(owned);
    // Owned data wins over the pointer. One of the two must be given, as the next line reads
    // through it.
    asset->data = asset->owned ? asset->owned.get() : data;
    asset->bounds = asset->data->Bounds();
    asset->id = nextMeshId.fetch_add(1);
    Mesh mesh;
    mesh.asset_ = std::move(asset);
    return mesh;
}

Mesh Mesh::Create(std::string name, MeshData data) {
    return Make(std::move(name), nullptr, std::make_unique<MeshData>(std::move(data)));
}

Mesh Mesh::Borrow(std::string name, const MeshData& data) {
    return Make(std::move(name), &data, nullptr);
}

const std::string& Mesh::name() const {
    return asset_ ? asset_->name : kNoName;
}

const MeshBounds& Mesh::bounds() const {
    return asset_ ? asset_->bounds : kNoBounds;
}

bool FieldCodec<Mesh>::Decode(const Json& value, Mesh& out, DecodeContext& context) {
    if (value.is_null()) {
        out = Mesh();
        return true;
    }
    constexpr std::string_view kPrefix = "mesh:";
    if (!value.is_string() || !value.get<std::string>().starts_with(kPrefix)) {
        return context.Fail("expected \"mesh:NAME\" or null, got " + value.dump());
    }
    const std::string name = value.get<std::string>().substr(kPrefix.size());
    Mesh mesh = context.runtime().renderScene().FindMesh(name);
    // out is assigned only after this check, so an unknown name leaves the old mesh in place.
    if (!mesh) return context.Fail("no mesh called '" + name + "'");
    out = std::move(mesh);
    return true;
}

Json FieldCodec<Mesh>::Encode(const Mesh& value, const Runtime&) {
    if (!value) return nullptr;
    return "mesh:" + value.name();
}

}  // namespace engine

#pragma once
// A handle to triangle data the renderer can draw: a mesh of the built-in library ("mesh:tank") or one made
// in code. Copies share the same data; the renderer keeps one GPU copy per mesh.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/field_codec.h"
#include "engine/render/procedural/mesh_data.h"

namespace engine {

class Mesh {
  public:
    Mesh() = default;
    /// A mesh made in code; the data is moved in and never changes afterwards.
    static Mesh Create(std::string name, MeshData data);
    /// A mesh whose data lives elsewhere (the mesh library) for at least as long as the handle is used.
    static Mesh Borrow(std::string name, const MeshData& data);

    explicit operator bool() const { return asset_ != nullptr; }
    /// Empty for an empty handle.
    const std::string& name() const;
    /// Null for an empty handle.
    const MeshData* data() const { return asset_ ? asset_->data : nullptr; }
    /// Box around the vertices in mesh space; empty for an empty handle.
    const MeshBounds& bounds() const;
    /// Distinct for every mesh made in this process; 0 for an empty handle.
    uint64_t id() const { return asset_ ? asset_->id : 0; }
    /// Lets a cache notice when the last handle to a mesh made in code is gone.
    std::weak_ptr<const void> lifetime() const { return asset_; }

    friend bool operator==(const Mesh& a, const Mesh& b) { return a.id() == b.id(); }

  private:
    struct Asset {
        std::string name;
        const MeshData* data = nullptr;
        std::unique_ptr<MeshData> owned;
        MeshBounds bounds;
        uint64_t id = 0;
    };
    static Mesh Make(std::string name, const MeshData* data, std::unique_ptr<MeshData> owned);
    std::shared_ptr<const Asset> asset_;
};

/// Data says "mesh:NAME" for a mesh of the library, or null.
template <>
struct FieldCodec<Mesh> {
    static bool Decode(const Json& value, Mesh& out, DecodeContext& context);
    static Json Encode(const Mesh& value, const Runtime& runtime);
};

}  // namespace engine

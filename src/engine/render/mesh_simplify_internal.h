#pragma once
// Fewer triangles for meshes seen small: vertices that fall into the same cell of a grid, face the same way
// and have the same colour merge into one, and triangles that lose their area go. Parts keep their colour
// and their sides keep their facing, so a figure a few dozen pixels tall reads the same with a fraction of
// the triangles.
#include "engine/render/procedural/mesh_data.h"

namespace engine {

/// The mesh with vertices merged on a grid of `cellSize` units; a cell size of 0 or less returns a copy.
MeshData SimplifyMesh(const MeshData& mesh, float cellSize);

}  // namespace engine

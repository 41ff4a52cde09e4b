#pragma once
// GLSL sources of the renderer's programs, written once in the common subset of GLSL 3.30 core and GLSL ES
// 3.00 and given the matching version line for the context.
#include <string>

namespace engine::gl {

/// MeshWithPointLights is the mesh program plus point lights; draws that no point light reaches use the plain
/// one, since even a loop that ends at once is dear in a software vertex stage.
enum class ProgramKind { Mesh, MeshWithPointLights, Sprite, Ui, Copy, NightVision, DroneCamera };

/// The vertex and fragment sources of a program, with the version header for desktop GL or GL ES.
std::string VertexSource(ProgramKind kind, bool gles);
std::string FragmentSource(ProgramKind kind, bool gles);
const char* ProgramName(ProgramKind kind);

/// Most point lights one draw takes into account.
inline constexpr int kMaxPointLights = 8;

}  // namespace engine::gl

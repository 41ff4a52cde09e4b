#pragma once
// GLSL sources of the renderer's programs, written once in the common subset of GLSL 3.30 core and GLSL ES
// 3.00 and given the matching version line for the context.
#include <string>

namespace engine::gl {

/// MeshWithPointLights is the mesh program plus point lights; draws that no point light reaches use the plain
/// one, since even a loop that ends at once is dear in a software vertex stage.
/// Impostor draws small meshes as one picture each from an atlas of views that ImpostorBake renders.
enum class ProgramKind {
    Mesh,
    MeshWithPointLights,
    Impostor,
    ImpostorBake,
    Sprite,
    Ui,
    Copy,
    NightVision,
    DroneCamera
};

/// The vertex and fragment sources of a program, with the version header for desktop GL or GL ES.
std::string VertexSource(ProgramKind kind, bool gles);
std::string FragmentSource(ProgramKind kind, bool gles);
const char* ProgramName(ProgramKind kind);

/// Most point lights one draw takes into account.
inline constexpr int kMaxPointLights = 8;

/// An impostor has kImpostorGrid x kImpostorGrid views of its mesh over the upper half of the sphere of
/// directions, kImpostorCellPixels square each, of which its atlas keeps the parts the mesh covers. An odd
/// grid puts one view straight above, where a drone's camera looks from.
inline constexpr int kImpostorGrid = 7;
inline constexpr int kImpostorCellPixels = 64;

}  // namespace engine::gl

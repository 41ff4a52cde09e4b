#pragma once
// GLSL sources of the renderer's programs, written once in the common subset of GLSL 3.30 core and GLSL ES
// 3.00 and given the matching version line for the context.
#include <string>

namespace engine::gl {

/// MeshWithPointLights is the mesh program plus point lights; draws that no point light reaches use the plain
/// one, since even a loop that ends at once is dear in a software vertex stage.
/// Impostor draws small meshes as one picture each from an atlas of views that ImpostorBake renders.
/// Background fills what a camera's meshes left uncovered with its background colour (drawn at the far
/// plane after them), for views whose every pixel must pass through the scene programs; LookWhite gives
/// white through the scene look over the whole view.
enum class ProgramKind {
    Mesh,
    MeshWithPointLights,
    Impostor,
    ImpostorBake,
    Sprite,
    Background,
    LookWhite,
    Ui,
    UiFill,
    UiGlyphs,
    Copy,
    NightVision,
    DroneCamera
};

/// The vertex and fragment sources of a program, with the version header for desktop GL or GL ES. With
/// `droneLook`, the scene programs (meshes, impostors, sprites, background) give their colour the drone
/// camera's look as they draw, the DroneCamera pass's uniforms included, instead of leaving it to that pass.
std::string VertexSource(ProgramKind kind, bool gles);
std::string FragmentSource(ProgramKind kind, bool gles, bool droneLook = false);
const char* ProgramName(ProgramKind kind);

/// Most point lights one draw takes into account.
inline constexpr int kMaxPointLights = 8;

/// An impostor has kImpostorGrid x kImpostorGrid views of its mesh over the upper half of the sphere of
/// directions, kImpostorCellPixels square each, of which its atlas keeps the parts the mesh covers. An odd
/// grid puts one view straight above, where a drone's camera looks from.
inline constexpr int kImpostorGrid = 7;
inline constexpr int kImpostorCellPixels = 64;

}  // namespace engine::gl

#pragma once
// The rendering components, enumerations and records that scene data can name.
namespace engine {

class Registry;

/// Registers Camera, Light, MeshRenderer, SkinnedMeshRenderer, LineRenderer, ParticleSystem,
/// DroneCameraEffect and Atmosphere with their data fields.
void RegisterRenderClasses(Registry& registry);

}  // namespace engine

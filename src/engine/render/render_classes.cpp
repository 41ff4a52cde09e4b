/*
 * Gives a registry the string names of the rendering enumerations, records and component classes,
 * each tied to the C++ value or member pointer it stands for. One call does it all in a single
 * pass and keeps no state here. Enumerations and records go in ahead of the classes, and a base
 * class goes in ahead of the class that derives from it. The strings are separate from the C++
 * identifiers: renaming a member breaks the build here until its pointer is changed, while
 * changing a string compiles and alters the name that data must use.
 */
#include "engine/render/render_classes.h"

#include "engine/reflect/registry.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

void RegisterRenderClasses(Registry& registry) {
    // The clear flags decide what DrawCamera wipes before drawing: Nothing keeps colour and depth,
    // Depth wipes depth alone, and the other two wipe both, filling with backgroundColor.
    registry.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                         {"SolidColor", CameraClearFlags::SolidColor},
                                                         {"Depth", CameraClearFlags::Depth},
                                                         {"Nothing", CameraClearFlags::Nothing}});
    registry.Enum<LightType>(
        "LightType",
        {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
    // The values behind these names start at 1, which leaves 0 free for the renderer to tell its
    // shaders that fog is off.
    registry.Enum<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                       {"Exponential", FogMode::Exponential},
                                       {"ExponentialSquared", FogMode::ExponentialSquared}});
    registry.Enum<ParticleShape>("ParticleShape", {{"Point", ParticleShape::Point},
                                                   {"Sphere", ParticleShape::Sphere},
                                                   {"Hemisphere", ParticleShape::Hemisphere},
                                                   {"Cone", ParticleShape::Cone}});
    registry.Record<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
    registry.Record<ParticleColorKey>("ParticleColorKey")
        .Field("time", &ParticleColorKey::time)
        .Field("color", &ParticleColorKey::color);

    // The renderer reads rect as x, y, width and height in fractions of the target, draws cameras
    // in rising depth, and draws just those whose targetDisplay is 0.
    registry.Class<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetDisplay", &Camera::targetDisplay)
        .Field("rect", &Camera::rect);

    registry.Class<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);

    registry.Class<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material);
    // The second template argument names the base class. No fields are listed for the derived
    // class itself, so mesh and material are spelled out once, on the base.
    registry.Class<SkinnedMeshRenderer, MeshRenderer>("SkinnedMeshRenderer");

    registry.Class<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("material", &LineRenderer::material);

    // Besides its fields this class registers two methods, Play and Clear, so they can be looked
    // up by name as well. The other classes here register data alone.
    registry.Class<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("material", &ParticleSystem::material)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear);

    // Registered without fields, as the base that the next registration names; it has to stay
    // ahead of it to keep bases before derived classes.
    registry.Class<ImageEffect>("ImageEffect");
    registry.Class<DroneCameraEffect, ImageEffect>("DroneCameraEffect")
        .Field("grain", &DroneCameraEffect::grain)
        .Field("scanLines", &DroneCameraEffect::scanLines)
        .Field("scanLineSpacing", &DroneCameraEffect::scanLineSpacing)
        .Field("tint", &DroneCameraEffect::tint)
        .Field("desaturation", &DroneCameraEffect::desaturation);

    // These seven names match the members of RenderSettings one for one, so a setting added there
    // needs a field here too if scene data is to name it.
    registry.Class<Atmosphere>("Atmosphere")
        .Field("ambientLight", &Atmosphere::ambientLight)
        .Field("fog", &Atmosphere::fog)
        .Field("fogMode", &Atmosphere::fogMode)
        .Field("fogColor", &Atmosphere::fogColor)
        .Field("fogDensity", &Atmosphere::fogDensity)
        .Field("fogStartDistance", &Atmosphere::fogStartDistance)
        .Field("fogEndDistance", &Atmosphere::fogEndDistance);
}

}  // namespace engine

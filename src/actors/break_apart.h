#pragma once
// Turns every rendered part of an object into a loose heavy body with its own collider, so that it falls
// apart under physics; `paint` then gives each part its burnt look.
#include <functional>

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

void BreakApart(engine::GameObject& object, const std::function<void(engine::MeshRenderer&)>& paint);

/// The burnt look of the mission manager: its destroyed shader with its destroyed texture as "_BlendTex".
void Burn(engine::MeshRenderer& part);

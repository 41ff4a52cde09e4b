/*
 * Registers a light with the render scene while it is enabled; registered_ tells the destructor
 * whether a removal is still due.
 */
#include "engine/render/light.h"

#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

void Light::OnEnable() {
    runtime().renderScene().Add(*this);
    registered_ = true;
}

void Light::OnDisable() {
    runtime().renderScene().Remove(*this);
    registered_ = false;
}

Light::~Light() {
    if (registered_) runtime().renderScene().Remove(*this);
}

}  // namespace engine

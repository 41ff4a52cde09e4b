/*
 * Edits a line's points and looks, and keeps the line in the render scene from OnEnable to
 * OnDisable; registered_ makes the destructor remove a line that was never disabled.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0 before the cast, which would turn -1 into a huge size.
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    // back() is undefined on an empty vector, hence the origin as the first filler.
    const glm::vec3 filler = positions.empty() ? glm::vec3(0.0f) : positions.back();
    positions.resize(wanted, filler);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
}

void LineRenderer::SetColors(const glm::vec4& start, const glm::vec4& end) {
    startColor = start;
    endColor = end;
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    const glm::vec3 point = GetPosition(index);
    // A bad index gives GetPosition's zero point, which in object space still goes through the
    // transform.
    return useWorldSpace ? point : transform().TransformPoint(point);
}

void LineRenderer::OnEnable() {
    runtime().renderScene().Add(*this);
    registered_ = true;
}

void LineRenderer::OnDisable() {
    runtime().renderScene().Remove(*this);
    registered_ = false;
}

LineRenderer::~LineRenderer() {
    if (registered_) runtime().renderScene().Remove(*this);
}

}  // namespace engine

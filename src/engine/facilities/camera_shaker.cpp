#include "engine/facilities/camera_shaker.h"

#include <algorithm>

#include "engine/base/game_math.h"
#include "engine/base/perlin_noise.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"

namespace engine {

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
    // Seeds far apart on a lattice keep the axes of one shake, and different shakes, uncorrelated.
    const float base = static_cast<float>(nextSeed_++) * 37.0f;
    shakes_.push_back(Shake{magnitude, roughness, std::max(fadeInSeconds, 0.0f),
                            std::max(fadeOutSeconds, 0.0f), 0.0f, 0.0f,
                            glm::vec3(base + 11.3f, base + 53.7f, base + 97.1f)});
}

float CameraShaker::Envelope(const Shake& shake) {
    if (shake.age < shake.fadeIn) return shake.age / shake.fadeIn;
    const float fading = shake.age - shake.fadeIn;
    if (shake.fadeOut <= 0.0f || fading >= shake.fadeOut) return 0.0f;
    return 1.0f - fading / shake.fadeOut;
}

CameraShaker* CameraShaker::ForMainCamera(Runtime& runtime) {
    Camera* camera = Camera::main(runtime);
    if (!camera) return nullptr;
    GameObject& object = camera->gameObject();
    if (auto* shaker = object.FindComponent<CameraShaker>()) return shaker;
    return &object.AddComponent<CameraShaker>();
}

void CameraShaker::LateUpdate() {
    const float dt = runtime().clock().deltaTime();
    glm::vec3 sum{0.0f};
    for (Shake& shake : shakes_) {
        shake.age += dt;
        shake.tick += dt * shake.roughness;
        const float strength = shake.magnitude * Envelope(shake);
        // Noise in [0, 1] becomes a wobble in [-1, 1] around the rest pose.
        for (int axis = 0; axis < 3; ++axis) {
            sum[axis] += (PerlinNoise(shake.tick, shake.seed[axis]) * 2.0f - 1.0f) * strength;
        }
    }
    std::erase_if(shakes_, [](const Shake& shake) { return shake.age >= shake.fadeIn + shake.fadeOut; });
    Apply(sum * positionInfluence, sum * rotationInfluence);
}

void CameraShaker::OnDisable() {
    shakes_.clear();
    Apply(glm::vec3(0.0f), glm::vec3(0.0f));
}

// The offset of the last frame is taken back before the new one is put on, so whatever else moved the object
// in between keeps its effect.
void CameraShaker::Apply(const glm::vec3& position, const glm::vec3& rotation) {
    if (position == appliedPosition_ && rotation == appliedRotation_) return;
    Transform& self = transform();
    const glm::quat previous = EulerToRotation(appliedRotation_);
    const glm::quat rest = self.localRotation() * glm::inverse(previous);
    self.SetLocalPosition(self.localPosition() - appliedPosition_ + position);
    self.SetLocalRotation(rest * EulerToRotation(rotation));
    appliedPosition_ = position;
    appliedRotation_ = rotation;
}

}  // namespace engine

#pragma once
// The camera-shake service: shakes of a camera made of smooth noise. Each shake rises over its fade-in to its
// full magnitude and dies away over its fade-out; shakes that overlap add up. The shaker moves and turns its
// own object by the sum, on top of wherever other behaviours put it, and takes the offset back as the shakes
// end, so the object is left exactly where it would have been.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/behaviour.h"

namespace engine {

class Runtime;

class CameraShaker : public Behaviour {
  public:
    /// Units of movement per unit of magnitude, per axis of the object's parent space.
    glm::vec3 positionInfluence{0.15f, 0.15f, 0.15f};
    /// Degrees of turn per unit of magnitude, about the object's local X, Y and Z.
    glm::vec3 rotationInfluence{1.0f, 1.0f, 1.0f};

    /// Starts one shake: `magnitude` scales the offset, `roughness` the pace of the noise (higher is
    /// jerkier); it fades in over `fadeInSeconds` and out over `fadeOutSeconds` of game time.
    void ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
    /// Shakes not yet faded out.
    int activeShakes() const { return static_cast<int>(shakes_.size()); }
    /// The offset applied now, position in units and rotation in degrees.
    glm::vec3 positionOffset() const { return appliedPosition_; }
    glm::vec3 rotationOffset() const { return appliedRotation_; }

    /// The shaker on the scene's main camera, added to it when it has none; null without a main camera.
    static CameraShaker* ForMainCamera(Runtime& runtime);

    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Shake {
        float magnitude;
        float roughness;
        float fadeIn;
        float fadeOut;
        float age;
        // Where in the noise field each axis reads, so axes and shakes move independently.
        float tick;
        glm::vec3 seed;
    };
    /// 0 at the start, 1 at the end of the fade-in, back to 0 at the end of the fade-out.
    static float Envelope(const Shake& shake);
    void Apply(const glm::vec3& position, const glm::vec3& rotation);

    std::vector<Shake> shakes_;
    glm::vec3 appliedPosition_{0.0f};
    glm::vec3 appliedRotation_{0.0f};
    uint32_t nextSeed_ = 1;
};

}  // namespace engine

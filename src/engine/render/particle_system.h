#pragma once
// Bursts and streams of camera-facing quads. Simulated on the CPU after the frame's updates on the scaled
// game clock, with or without a renderer, from a random sequence of its own (game rules never see it), so a
// run stays a function of its seed and inputs. The quality level's particle budget caps the live particles of
// all systems together: past it, emitters skip new particles.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/render/material.h"

namespace engine {

enum class ParticleShape : int { Point = 0, Sphere = 1, Hemisphere = 2, Cone = 3 };

struct ParticleBurst {
    /// Seconds after the start of each cycle.
    float time = 0.0f;
    int count = 10;
};

struct ParticleColorKey {
    /// Share of the particle's life, 0..1.
    float time = 0.0f;
    glm::vec4 color{1.0f};
};

struct Particle {
    glm::vec3 position{0.0f};  ///< world space, or the system's space when not simulated in world space
    glm::vec3 velocity{0.0f};  ///< units/s
    float age = 0.0f;          ///< seconds
    float lifetime = 1.0f;     ///< seconds
    float size = 1.0f;         ///< units at birth
    glm::vec4 color{1.0f};     ///< at birth
};

class ParticleSystem : public Behaviour {
  public:
    /// Length of one emission cycle in seconds.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// Ranges (min, max) drawn per particle; min == max gives a constant.
    glm::vec2 startLifetime{1.0f, 1.0f};  ///< seconds
    glm::vec2 startSpeed{5.0f, 5.0f};     ///< units/s along the emission direction
    glm::vec2 startSize{1.0f, 1.0f};      ///< units
    glm::vec4 startColor{1.0f};
    /// Multiplies the start colour over the particle's life; no keys keeps it constant.
    std::vector<ParticleColorKey> colorOverLifetime;
    /// Size multiplier at birth and at death, interpolated.
    glm::vec2 sizeOverLifetime{1.0f, 1.0f};
    /// Times the pull of gravity (9.81 units/s² down).
    float gravityModifier = 0.0f;
    /// Share of the velocity lost per second, 0..1.
    float drag = 0.0f;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    /// Emission volume radius in units.
    float shapeRadius = 0.5f;
    /// Half-angle of the cone in degrees; cones and hemispheres open along the object's forward axis.
    float shapeAngle = 25.0f;
    /// Particles stay where they were born when the object moves (false: they move with it).
    bool simulateInWorldSpace = true;
    int maxParticles = 1000;
    /// Null draws additive with a soft round dot; "_MainTex" replaces the dot, the shader picks the blending.
    std::shared_ptr<Material> material;

    /// Starts emitting (again from the start of a cycle when stopped).
    void Play();
    /// Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    /// Emits count particles at once (within maxParticles and the budget).
    void Emit(int count);
    /// Emitting, or particles still alive after the emission ended.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// How many more particles may be born now, under maxParticles and the quality level's budget.
    int SpawnRoom() const;
    /// Colour and size multiplier of a particle now.
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    /// Moves the simulation on by deltaSeconds (LateUpdate does this with the frame time).
    void Simulate(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    ~ParticleSystem() override;

  private:
    void Spawn(int count);
    void DropAll();
    float Random01();
    float RandomRange(const glm::vec2& range) { return range.x + (range.y - range.x) * Random01(); }

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool registered_ = false;
    uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine

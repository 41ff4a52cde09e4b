/*
 * Runs a particle system step by step. LateUpdate passes the frame time to Simulate, which ages
 * and moves the live particles, then fires due bursts and streams new particles through Spawn, and
 * ends playback once emission is off and nothing is left alive. SpawnRoom limits each batch, and
 * births, expiries and clears are reported to the render scene, whose shared live count the next
 * SpawnRoom reads. Awake sets the random seed, and OnEnable registers with the scene before it may
 * start playing.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/base/hash.h"
#include "engine/object/transform.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kShortestLifetime = 0.01f;
constexpr float kShortestDuration = 0.01f;

// Which bursts of a cycle fire first does not depend on the order data lists them in.
std::vector<size_t> BurstOrder(const std::vector<ParticleBurst>& bursts) {
    // Sorts indices rather than the bursts, so the public list stays as it is: times 2, 0, 1 give
    // 1, 2, 0. Bursts with equal times fire in list order.
    std::vector<size_t> order(bursts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return bursts[a].time < bursts[b].time; });
    return order;
}
}  // namespace

float ParticleSystem::Random01() {
    // xorshift64*: the system's own sequence, so game rules that draw numbers never depend on effects.
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    const uint64_t bits = randomState_ * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and
    // never reaches 1.
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
}

// Takes the tighter of the two limits: with maxParticles 1000 and 900 alive here, and a budget of
// 2000 with 1950 alive in all, 50 may be born. A limit lowered below its live count gives 0.
int ParticleSystem::SpawnRoom() const {
    const int budget = runtime().renderScene().quality().current().particleBudget;
    const int ownRoom = std::max(maxParticles, 0) - particleCount();
    const int sharedRoom = budget - runtime().renderScene().liveParticles();
    return std::max(0, std::min(ownRoom, sharedRoom));
}

void ParticleSystem::DropAll() {
    runtime().renderScene().CountParticles(-particleCount());
    particles_.clear();
}

void ParticleSystem::Play() {
    // A call during emission leaves the clock, the carried fraction and the next burst alone.
    // Particles still alive from an earlier run stay either way.
    if (!emitting_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        nextBurst_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) DropAll();
    playing_ = !particles_.empty();
}

void ParticleSystem::Clear() {
    DropAll();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::Spawn(int count) {
    // Births beyond the room are dropped, not queued. The batch is reported up front, so the loop
    // has to push exactly count particles.
    count = std::min(count, SpawnRoom());
    if (count <= 0) return;
    runtime().renderScene().CountParticles(count);
    const Transform& own = transform();
    const float angle = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f));
    for (int i = 0; i < count; ++i) {
        glm::vec3 direction(0.0f, 0.0f, 1.0f);
        glm::vec3 offset(0.0f);
        if (shape == ParticleShape::Cone) {
            // The square root spreads births evenly over the disc: a draw of 0.25 gives radius
            // 0.5, and that inner circle holds a quarter of the area.
            const float radial = std::sqrt(Random01());
            const float turn = Random01() * glm::two_pi<float>();
            const glm::vec2 disc(radial * std::cos(turn), radial * std::sin(turn));
            offset = glm::vec3(disc * shapeRadius, 0.0f);
            direction = glm::normalize(glm::vec3(disc * std::sin(angle), std::cos(angle)));
        } else {
            // A uniform direction on the sphere.
            const float z = Random01() * 2.0f - 1.0f;
            const float turn = Random01() * glm::two_pi<float>();
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = glm::vec3(ring * std::cos(turn), ring * std::sin(turn), z);
            if (shape == ParticleShape::Hemisphere) direction.z = std::abs(direction.z);
            if (shape != ParticleShape::Point) offset = direction * (shapeRadius * Random01());
        }
        Particle particle;
        const float speed = RandomRange(startSpeed);
        if (simulateInWorldSpace) {
            particle.position = own.TransformPoint(offset);
            particle.velocity = own.rotation() * direction * speed;
        } else {
            particle.position = offset;
            particle.velocity = direction * speed;
        }
        // The floor keeps the division by lifetime in ColorOf and SizeOf away from zero.
        particle.lifetime = std::max(RandomRange(startLifetime), kShortestLifetime);
        particle.size = RandomRange(startSize);
        particle.color = startColor;
        particles_.push_back(particle);
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    if (colorOverLifetime.empty()) return particle.color;
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // Keys have to be in ascending time. The end colours hold before the first and after the last
    // key; between keys at 0.2 and 0.6, a t of 0.3 takes a quarter of the later one.
    glm::vec4 factor = colorOverLifetime.front().color;
    if (t > colorOverLifetime.front().time) {
        factor = colorOverLifetime.back().color;
        for (size_t i = 1; i < colorOverLifetime.size(); ++i) {
            const ParticleColorKey& before = colorOverLifetime[i - 1];
            const ParticleColorKey& after = colorOverLifetime[i];
            if (t <= after.time) {
                const float span = after.time - before.time;
                const float share = span > 0.0f ? (t - before.time) / span : 1.0f;
                factor = glm::mix(before.color, after.color, share);
                break;
            }
        }
    }
    return particle.color * factor;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.size * glm::mix(sizeOverLifetime.x, sizeOverLifetime.y, t);
}

void ParticleSystem::Simulate(float deltaSeconds) {
    if (!playing_ || deltaSeconds <= 0.0f) return;

    const glm::vec3 pull(0.0f, -kGravity * gravityModifier, 0.0f);
    // Clamped so that a long step stops a particle instead of reversing it; drag 0.5 over 0.5 s
    // keeps 0.75.
    const float keep = std::max(0.0f, 1.0f - drag * deltaSeconds);
    for (size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += deltaSeconds;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, so the order is not kept. The index stays put
            // because the particle moved here has not been stepped yet.
            particle = particles_.back();
            particles_.pop_back();
            runtime().renderScene().CountParticles(-1);
            continue;
        }
        particle.velocity = (particle.velocity + pull * deltaSeconds) * keep;
        particle.position += particle.velocity * deltaSeconds;
        ++i;
    }

    if (emitting_) {
        // A positive cycle lets the wrapping loop below end, as each pass takes one cycle off the
        // time.
        const float cycle = std::max(duration, kShortestDuration);
        const std::vector<size_t> order = BurstOrder(bursts);
        auto fireBursts = [&](float upTo) {
            while (nextBurst_ < order.size() && bursts[order[nextBurst_]].time <= upTo) {
                const int count = bursts[order[nextBurst_]].count;
                if (count > 0) Spawn(count);
                ++nextBurst_;
            }
        };
        fireBursts(time_);
        const float start = time_;
        time_ += deltaSeconds;
        const float emittingSeconds = looping ? deltaSeconds : std::max(0.0f, std::min(time_, cycle) - start);
        emitDebt_ += std::max(rateOverTime, 0.0f) * emittingSeconds;
        // Finishes the old cycle's bursts before the next begins: with a 5 s cycle, 5.25 fires
        // what is due by 5, wraps to 0.25 and fires what is due by then.
        while (time_ >= cycle && looping) {
            fireBursts(cycle);
            time_ -= cycle;
            nextBurst_ = 0;
            fireBursts(time_);
        }
        if (time_ >= cycle && !looping) {
            fireBursts(cycle);
            time_ = cycle;
            emitting_ = false;
        } else {
            fireBursts(time_);
        }
        // Carries the fraction over: rate 10 with steps of 0.25 s gives 2.5, so two now and 0.5
        // kept, then three. Births refused for lack of room are not made up later.
        const int stream = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(stream);
        Spawn(stream);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() {
    // Seeded by the order systems wake in this runtime: the same scene gives the same effects every run. The
    // seeds count from 1 and the mixer sends only 0 to 0, so the generator never starts stuck at zero.
    randomState_ = MixBits(runtime().renderScene().NextParticleSeed());
}

void ParticleSystem::OnEnable() {
    runtime().renderScene().Add(*this);
    registered_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Clears first, so the shared live count gets these particles back before the system leaves
    // the scene.
    Stop(true);
    runtime().renderScene().Remove(*this);
    registered_ = false;
}

void ParticleSystem::LateUpdate() {
    Simulate(runtime().clock().deltaTime());
}

ParticleSystem::~ParticleSystem() {
    if (registered_) runtime().renderScene().Remove(*this);
}

}  // namespace engine

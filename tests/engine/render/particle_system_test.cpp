// Particle emission, lifetimes, play state and the shared budget, run headless on the game clock.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Set up on an inactive object, so playOnAwake takes effect when the object becomes active.
    ParticleSystem& MakeSystem(bool playOnAwake = false) {
        GameObject& object = runtime.CreateObject("Effect");
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = playOnAwake;
        system.rateOverTime = 0.0f;
        system.startLifetime = {1.0f, 1.0f};
        object.SetActive(true);
        return system;
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            runtime.Frame(kFrame);
    }
    Runtime runtime;
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnTheGameClock) {
    ParticleSystem& system = MakeSystem();
    system.duration = 2.0f;
    system.looping = false;
    system.bursts = {{0.5f, 7}, {0.0f, 20}};
    system.rateOverTime = 30.0f;
    system.startLifetime = {10.0f, 10.0f};
    system.Play();
    runtime.Frame(kFrame);
    EXPECT_EQ(system.particleCount(), 20);  // the burst at 0, and no stream particle yet (0.5 of one owed)
    RunSeconds(1.0f);
    // 20 + 7 from the bursts, about 30 per second from the stream.
    EXPECT_NEAR(system.particleCount(), 27 + 30, 1);
    // Paused game time stops emission too.
    runtime.clock().SetTimeScale(0.0f);
    const int before = system.particleCount();
    RunSeconds(0.5f);
    EXPECT_EQ(system.particleCount(), before);
}

TEST_F(ParticleSystemTest, PlayStateFollowsEmissionAndTheLastParticle) {
    ParticleSystem& system = MakeSystem();
    system.duration = 0.5f;
    system.looping = false;
    system.bursts = {{0.0f, 5}};
    EXPECT_FALSE(system.isPlaying());
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    RunSeconds(0.75f);  // emission over, particles still alive
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 5);
    RunSeconds(0.5f);  // their one second of life ran out
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);

    // Stop lets live particles finish; Stop(true) clears them at once.
    system.looping = true;
    system.Play();
    runtime.Frame(kFrame);
    system.Stop();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_GT(system.particleCount(), 0);
    system.Stop(true);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
    // A looping system fires its bursts again every cycle.
    system.Play();
    RunSeconds(0.55f);
    EXPECT_EQ(system.particleCount(), 10);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndDeactivationClears) {
    ParticleSystem& system = MakeSystem(true);
    EXPECT_TRUE(system.isPlaying());
    system.bursts = {{0.0f, 3}};
    runtime.Frame(kFrame);
    EXPECT_EQ(system.particleCount(), 3);
    system.gameObject().SetActive(false);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(runtime.renderScene().liveParticles(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndChangeColourOverTheirLife) {
    ParticleSystem& system = MakeSystem();
    system.shape = ParticleShape::Cone;
    system.shapeAngle = 0.0f;
    system.shapeRadius = 0.0f;
    system.startSpeed = {10.0f, 10.0f};
    system.gravityModifier = 1.0f;
    system.startColor = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    system.colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)}};
    system.sizeOverLifetime = {1.0f, 3.0f};
    system.transform().SetPosition({0.0f, 5.0f, 0.0f});
    system.Emit(1);
    system.Simulate(0.5f);
    ASSERT_EQ(system.particleCount(), 1);
    const Particle& particle = system.particles()[0];
    // Forward along +Z at 10 units/s; gravity has pulled it down.
    EXPECT_NEAR(particle.position.z, 5.0f, 1e-3f);
    EXPECT_LT(particle.position.y, 5.0f);
    EXPECT_LT(particle.velocity.y, 0.0f);
    const glm::vec4 half = system.ColorOf(particle);
    EXPECT_NEAR(half.g, 0.5f, 1e-4f);
    EXPECT_NEAR(half.a, 0.5f, 1e-4f);
    EXPECT_NEAR(system.SizeOf(particle), 2.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheQualityBudgetCapsAllSystemsTogether) {
    runtime.platform().quality().SetLevel(QualitySettings::kLow);
    const int budget = runtime.platform().quality().current().particleBudget;
    ParticleSystem& first = MakeSystem();
    ParticleSystem& second = MakeSystem();
    first.maxParticles = second.maxParticles = budget;
    first.startLifetime = second.startLifetime = {100.0f, 100.0f};
    first.Emit(budget - 10);
    second.Emit(50);
    EXPECT_EQ(second.particleCount(), 10);
    EXPECT_EQ(runtime.renderScene().liveParticles(), budget);
    // Room comes back as particles go.
    first.Clear();
    second.Emit(50);
    EXPECT_EQ(second.particleCount(), 60);
    // A system's own limit holds below the budget.
    second.maxParticles = 70;
    second.Emit(50);
    EXPECT_EQ(second.particleCount(), 70);
}

TEST_F(ParticleSystemTest, TheSameSceneGivesTheSameParticles) {
    auto positions = [] {
        Runtime fresh;
        GameObject& object = fresh.CreateObject("Smoke");
        auto& system = object.AddComponent<ParticleSystem>();
        system.shape = ParticleShape::Sphere;
        system.startSpeed = {1.0f, 4.0f};
        system.rateOverTime = 50.0f;
        for (int i = 0; i < 30; ++i)
            fresh.Frame(kFrame);
        std::vector<glm::vec3> list;
        for (const Particle& particle : system.particles())
            list.push_back(particle.position);
        return list;
    };
    const std::vector<glm::vec3> first = positions();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, positions());
}

}  // namespace
}  // namespace engine

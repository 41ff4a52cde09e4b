/*
 * Gives physics tests a runtime they can fill with colliders and bodies, step by fixed frames and
 * question through a text journal. The fixture owns both the runtime and the journal; every
 * listener it attaches appends to that one journal, so the entries of different objects appear in
 * the order they were delivered. A test normally places objects, attaches listeners, runs frames,
 * then takes the journal and compares it whole. Listeners should be attached through the fixture,
 * because they write through a pointer that it sets.
 */
#pragma once
// A runtime with helpers to place colliders and bodies, and a behaviour that writes every contact and trigger
// notification it hears into a journal as "receiver.Hook(other)".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"

namespace physics_test {

class Listener : public engine::Behaviour {
  public:
    // The entry is written before the callback runs, so whatever the callback triggers is recorded
    // after the begin that caused it.
    void OnCollisionEnter(const engine::Collision& collision) override {
        Note("CollisionEnter", collision.gameObject.name());
        lastEnter = collision.point;
        lastNormal = collision.normal;
        // Calling an empty std::function throws, so the callback is optional only because of this
        // check.
        if (onEnter) onEnter(collision.gameObject);
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        Note("CollisionExit", collision.gameObject.name());
    }
    void OnTriggerEnter(engine::Collider& other) override {
        Note("TriggerEnter", other.gameObject().name());
        if (onEnter) onEnter(other.gameObject());
    }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other.gameObject().name()); }

    // Not owned, and used without a null check, so it must be set before the first notification
    // arrives.
    std::vector<std::string>* journal = nullptr;
    /// Runs inside every begin this listener hears, with the other object.
    std::function<void(engine::GameObject&)> onEnter;
    // Holds the point of the latest collision begin; trigger begins leave it and the normal
    // unchanged.
    glm::vec3 lastEnter{0.0f};
    glm::vec3 lastNormal{0.0f};

  private:
    void Note(const char* hook, const std::string& other) {
        journal->push_back(gameObject().name() + "." + hook + "(" + other + ")");
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    engine::PhysicsWorld& physics() { return runtime.physics(); }

    engine::GameObject& Place(const std::string& name, const glm::vec3& position) {
        engine::GameObject& object = runtime.CreateObject(name);
        object.transform().SetPosition(position);
        return object;
    }
    engine::SphereCollider& AddSphere(engine::GameObject& object, float radius, bool trigger = false) {
        auto& collider = object.AddComponent<engine::SphereCollider>();
        collider.SetRadius(radius);
        collider.SetIsTrigger(trigger);
        return collider;
    }
    // The size is the full edge length on each axis, not the half extent.
    engine::BoxCollider& AddBox(engine::GameObject& object, const glm::vec3& size, bool trigger = false) {
        auto& collider = object.AddComponent<engine::BoxCollider>();
        collider.SetSize(size);
        collider.SetIsTrigger(trigger);
        return collider;
    }
    engine::Rigidbody& AddBody(engine::GameObject& object, float mass = 1.0f, bool gravity = true) {
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(gravity);
        return body;
    }
    Listener& Listen(engine::GameObject& object) {
        auto& listener = object.AddComponent<Listener>();
        listener.journal = &journal;
        return listener;
    }
    /// A static floor whose top face is at y = 0.
    engine::GameObject& Ground(float side = 100.0f) {
        // The centre at -0.5 plus half of the 1.0 thickness brings the top to 0.
        engine::GameObject& ground = Place("ground", {0.0f, -0.5f, 0.0f});
        AddBox(ground, {side, 1.0f, side});
        return ground;
    }
    // Each frame advances 0.02 s, so 50 frames make one simulated second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(0.02f);
    }
    // Empties the journal while returning it, so each check sees only what was heard since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Before the runtime: objects that leave at shutdown still report ends into it.
    std::vector<std::string> journal;
    engine::Runtime runtime;
};

}  // namespace physics_test

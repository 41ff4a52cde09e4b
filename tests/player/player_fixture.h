#pragma once
// A fresh runtime with every game class, a scratch assets folder for the templates a test writes, and helpers
// to place cameras, ground and weapons in code. Frames run headless at 60 per second.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/profile_store.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "game_statics.h"
#include "player/damage_package.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_launcher.h"

namespace player_test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Answers the messages projectiles send ("ApplyDamage", and "Scratch" for the camera glass) and counts them.
class DamageProbe : public engine::Behaviour {
  public:
    void ApplyDamage(DamagePackage package) {
        ++hits;
        lastDamage = package.Damage;
        lastOwner = package.Owner;
    }
    void Scratch() { ++scratches; }

    int hits = 0;
    int lastDamage = 0;
    engine::Ref<engine::GameObject> lastOwner;
    int scratches = 0;
};

/// The statics the drone's classes share across scenes, back to how a fresh program has them.
inline void ResetStatics() {
    ResetGameStatics();
}

class PlayerFixture : public ::testing::Test {
  protected:
    PlayerFixture()
        : assets_(std::filesystem::temp_directory_path() /
                  ("valkoreth-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(assets_ / "templates");
        std::filesystem::create_directories(assets_ / "resources");
        // The surface effects projectiles load by name, as plain markers.
        for (const char* surface : {"Dirt", "Metal", "Concrete", "Blood"}) {
            WriteResource(surface, std::string(R"({"name": ")") + surface + R"(", "tag": "Particle"})");
        }
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        runtime->registry()
            .Class<DamageProbe>("DamageProbe")
            .Method("ApplyDamage", &DamageProbe::ApplyDamage)
            .Method("Scratch", &DamageProbe::Scratch);
    }
    ~PlayerFixture() override {
        runtime.reset();
        std::filesystem::remove_all(assets_);
        ResetStatics();
    }

    /// Writes `assets/templates/<name>.json`; the template is "@name" in data.
    void WriteTemplate(const std::string& name, const std::string& json) const {
        std::ofstream(assets_ / "templates" / (name + ".json")) << json;
    }
    void WriteResource(const std::string& name, const std::string& json) const {
        std::ofstream(assets_ / "resources" / (name + ".json")) << json;
    }
    const engine::Template* Template(const std::string& name) {
        engine::LoadError error;
        const engine::Template* found = runtime->scenes().FindTemplate(name, error);
        EXPECT_NE(found, nullptr) << error.ToString();
        return found;
    }

    engine::GameObject& Create(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                               engine::Transform* parent = nullptr) {
        engine::GameObject& object = runtime->CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    /// A camera tagged as the main one, at `position`, turned by Euler degrees.
    engine::Camera& MakeCamera(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(90.0f, 0.0f, 0.0f)) {
        engine::GameObject& object = Create("Main Camera", position);
        object.SetTag("MainCamera");
        object.transform().SetEulerAngles(eulerDegrees);
        return object.AddComponent<engine::Camera>();
    }
    /// A static box collider.
    engine::GameObject& MakeBox(const std::string& name, const std::string& tag, glm::vec3 center,
                                glm::vec3 size) {
        engine::GameObject& box = Create(name, center);
        box.SetTag(tag);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        return box;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float Now() const { return runtime->clock().time(); }

    void Push(engine::InputEvent::Kind kind, int id, glm::vec2 position, std::string key = {}) {
        runtime->input().Push(engine::InputEvent{kind, id, position, std::move(key)});
    }
    void Key(bool down, const std::string& name) {
        Push(down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp, 0, {}, name);
    }

    ProfileStore profile() { return ProfileStore(runtime->store()); }

    std::filesystem::path assets_;
    std::unique_ptr<engine::Runtime> runtime;

  private:
    static inline int counter_ = 0;
};

}  // namespace player_test

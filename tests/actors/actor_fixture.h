#pragma once
// A bare headless runtime for the battlefield's units: objects built in code, tiny templates written into a
// scratch assets folder, projectiles dropped onto units through the real physics, frames at 60 a second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "actors/active_selected_heli_copters.h"
#include "actors/freind_tank_ai.h"
#include "actors/rpg_shooter.h"
#include "actors/waypoint_move.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "player/damage.h"
#include "player/player_instance.h"
#include "player/smooth_mouse_look.h"

class ActorFixture : public ::testing::Test {
  protected:
    ActorFixture()
        : assets_(
              std::filesystem::temp_directory_path() /
              ("valkoreth-battlefield-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(assets_ / "templates");
        std::filesystem::create_directories(assets_ / "resources");
        std::ofstream(assets_ / "resources" / "MuzzleFlash.json")
            << R"({"name": "MuzzleFlash", "tag": "Particle"})";
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
    }
    ~ActorFixture() override {
        runtime.reset();
        std::filesystem::remove_all(assets_);
        ResetStatics();
    }
    static void ResetStatics() {
        GameManager::StartMission = false;
        GameManager::LevelCleared = GameManager::GameOver = false;
        GameManager::Total_Kills = GameManager::Human_killed = GameManager::friendKilled = 0;
        GameManager::Bullet_kills = GameManager::Rocket_Kills = GameManager::TMessile_Kills = 0;
        GameManager::LevelCash = 0;
        FreindTankAI::stop = FreindTankAI::StaticDestroyed = false;
        RPG_Shooter::stop = false;
        WaypointMove::stop = false;
        SmoothMouseLook::NightVision = false;
        ActiveSelectedHeliCopters::instance = nullptr;
        PlayerInstance::instance = nullptr;
        GameManager::instance = nullptr;
    }

    /// Writes a template file and returns it read back.
    const engine::Template* Template(const std::string& name, const std::string& json) {
        std::ofstream(assets_ / "templates" / (name + ".json")) << json;
        engine::LoadError error;
        const engine::Template* made = runtime->scenes().FindTemplate(name, error);
        EXPECT_NE(made, nullptr) << error.ToString();
        return made;
    }
    /// How many live objects carry this tag.
    int Count(const std::string& tag) const {
        int count = 0;
        for (const engine::GameObject* object : runtime->world().FindAllWithTag(tag))
            count += !object->isDestroyRequested();
        return count;
    }
    engine::GameObject& Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                               const std::string& tag = "Untagged") {
        engine::GameObject& object = runtime->CreateObject(name);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        return object;
    }
    /// An object with a 2-unit box collider.
    engine::GameObject& Solid(const std::string& name, glm::vec3 position,
                              const std::string& tag = "Untagged") {
        engine::GameObject& object = Object(name, position, tag);
        object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2.0f));
        return object;
    }
    /// A route object whose children are the given waypoints.
    engine::GameObject& Route(std::initializer_list<glm::vec3> points) {
        engine::GameObject& route = Object("Route");
        for (const glm::vec3& point : points) {
            engine::GameObject& child = runtime->CreateObject("Point", &route.transform());
            child.transform().SetPosition(point);
        }
        return route;
    }
    /// Drops one projectile of `tag` onto `target` and runs frames until the contact has happened.
    void Hit(engine::GameObject& target, const std::string& tag) {
        engine::GameObject& shot =
            Object("Shot", target.transform().position() + glm::vec3(0.0f, 2.5f, 0.0f), tag);
        auto& body = shot.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({0.0f, -30.0f, 0.0f});
        shot.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        Frames(5);
        runtime->Destroy(shot);
        Frames(1);
    }
    /// A rocket or missile blast at `position`, as the projectiles raise it.
    void Blast(const std::string& tag, glm::vec3 position) {
        engine::GameObject& bomb = Object("Bomb", position, tag);
        Damage::DamageHandler.Raise(&bomb, tag);
        runtime->Destroy(bomb);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Runs frames until `done` holds or `limitSeconds` have passed; true when it held.
    template <class Condition>
    bool RunFor(Condition done, float limitSeconds) {
        for (int i = 0; i < static_cast<int>(limitSeconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path assets_;
    std::unique_ptr<engine::Runtime> runtime;

  private:
    static inline int counter_ = 0;
};

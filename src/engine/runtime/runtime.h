#pragma once
// One engine context: the objects, the clock, the scheduler, the registry, input and scenes. Tests create a
// fresh one; the game makes one. Nothing in the engine is a mutable global except the handle table.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/reflect/registry_types.h"
#include "engine/schedule/scheduler.h"
#include "engine/time/clock.h"

namespace engine {

class Audio;
class KeyValueStore;
class Renderer;
class RenderScene;
class PhysicsWorld;
class Scenes;
class UiSystem;

struct RuntimeOptions {
    uint64_t seed = 1;
    /// The game's data: scenes/, templates/, resources/.
    std::filesystem::path assets;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    World& world() { return *world_; }
    const World& world() const { return *world_; }
    Scenes& scenes() { return *scenes_; }
    PhysicsWorld& physics() { return *physics_; }
    const PhysicsWorld& physics() const { return *physics_; }
    /// Clips, sources' voices and the listener volume; silent until the program hands it a device.
    Audio& audio() { return *audio_; }
    const Audio& audio() const { return *audio_; }
    /// Device services: quit, browser, application identifier, quality, keep-awake, busy indicator.
    /// The persistent profile; in memory until the program hands over the opened file.
    KeyValueStore& store() { return *store_; }
    const KeyValueStore& store() const { return *store_; }
    void UseStore(std::unique_ptr<KeyValueStore> store);
    Platform& platform() { return platform_; }
    const Platform& platform() const { return platform_; }
    /// What there is to draw; kept up to date with or without a renderer.
    RenderScene& renderScene() { return *renderScene_; }
    const RenderScene& renderScene() const { return *renderScene_; }
    /// The GL renderer, or null when nothing renders (headless runs without screenshots).
    Renderer* renderer() { return renderer_.get(); }
    /// Hands over the renderer (made while a GL context is current); null removes it.
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    /// Canvases, the event system that routes touches to controls, and the pointer-over-UI test.
    UiSystem& ui() { return *ui_; }
    const RuntimeOptions& options() const { return options_; }

    /// A new live object (a root when parent is null).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of this frame, or at the end of the frame in which `delaySeconds` of game time
    /// passed.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    /// The first active object with this exact name, or null.
    GameObject* FindObject(std::string_view name) const { return world_->Find(name); }
    /// Calls `method` on every behaviour of `target` that registered it; nobody answering is fine.
    void SendMessage(GameObject& target, std::string_view method, const MethodArgument& argument = {});

    /// Runs one frame that lasted `unscaledSeconds`, in this order: the clock and input; the UI routes
    /// touches and key shortcuts; Start for behaviours that have not started; the fixed steps due
    /// (FixedUpdate, the physics step, contact and trigger notifications); Update; due delayed calls, then
    /// due routines; LateUpdate; pending destroys; a finished background load switches the scene; the frame's
    /// profile writes are committed; sounds advance. Drawing is the caller's, after the frame.
    void Frame(float unscaledSeconds);

  private:
    void RunFixedSteps();

    RuntimeOptions options_;
    Registry registry_;
    Clock clock_;
    Random random_;
    Input input_;
    Scheduler scheduler_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Audio> audio_;
    Platform platform_;
    std::unique_ptr<Scenes> scenes_;
    // Before the world, so that objects leave the physics world while it still exists.
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderScene> renderScene_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiSystem> ui_;
    // Last, so that objects leave (running their hooks) while every subsystem still exists.
    std::unique_ptr<World> world_;
};

}  // namespace engine

#include "engine/runtime/runtime.h"

#include "engine/anim/anim_registration.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/facilities/facility_classes.h"
#include "engine/physics/physics_classes.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_classes.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_classes.h"
#include "engine/ui/ui_system.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scheduler_(clock_, registry_),
      store_(KeyValueStore::CreateInMemory()),
      audio_(std::make_unique<Audio>()),
      scenes_(std::make_unique<Scenes>(*this)),
      physics_(std::make_unique<PhysicsWorld>()),
      renderScene_(std::make_unique<RenderScene>(platform_.quality())),
      ui_(std::make_unique<UiSystem>(*this)),
      world_(std::make_unique<World>(*this)) {
    RegisterRenderClasses(registry_);
    RegisterAnimClasses(registry_);
    RegisterAudioClasses(registry_);
    RegisterUiClasses(registry_);
    RegisterPhysicsClasses(registry_);
    RegisterFacilityClasses(registry_);
}

Runtime::~Runtime() {
    // Teardown runs hooks, and a hook may still reach the world on the way out (an indicator hiding its
    // marker activates another object), so the objects go while the world stands.
    world_->DestroyAllNow();
    world_.reset();
    renderer_.reset();
}

void Runtime::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

void Runtime::UseStore(std::unique_ptr<KeyValueStore> store) {
    store_ = std::move(store);
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    return world_->Create(std::move(name), parent);
}

void Runtime::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        world_->Destroy(object);
        return;
    }
    Ref<GameObject> target(&object);
    scheduler_.After(object, delaySeconds, [this, target] {
        if (GameObject* alive = target.get()) world_->Destroy(*alive);
    });
}

void Runtime::Destroy(Component& component, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        world_->Destroy(component);
        return;
    }
    Ref<Component> target(&component);
    scheduler_.After(component, delaySeconds, [this, target] {
        if (Component* alive = target.get()) world_->Destroy(*alive);
    });
}

void Runtime::SendMessage(GameObject& target, std::string_view method, const MethodArgument& argument) {
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : target.components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            if (registry_.FindMethod(*behaviour, method)) receivers.emplace_back(behaviour);
        }
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        if (Behaviour* behaviour = receiver.get())
            registry_.FindMethod(*behaviour, method)->Invoke(*behaviour, argument);
    }
}

// The frame, in order: input, starts, fixed steps, updates, due calls and routines, late updates, end of
// frame.
void Runtime::Frame(float unscaledSeconds) {
    clock_.BeginFrame(unscaledSeconds);
    input_.BeginFrame(clock_.unscaledDeltaTime());
    ui_->ProcessInput();
    world_->RunStarts();
    RunFixedSteps();
    world_->RunUpdates();
    scheduler_.RunDue();
    world_->RunLateUpdates();
    world_->FlushDestroys();
    scenes_->FinishFrame();
    // A crash loses at most this frame's writes.
    store_->CommitFrame();
    // Last of the frame: sound positions move on by the real frame time, whatever the time scale.
    audio_->Advance(clock_.unscaledDeltaTime());
}

void Runtime::RunFixedSteps() {
    const int steps = clock_.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        clock_.BeginFixedStep(step);
        world_->RunFixedUpdates();
        physics_->Step(clock_.fixedDeltaTime());
        physics_->DispatchNotifications();
        clock_.EndFixedStep();
    }
}

}  // namespace engine

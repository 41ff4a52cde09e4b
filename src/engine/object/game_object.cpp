/*
 * Owns an object's components, reports activation changes to the World and builds hierarchy paths.
 * Both ways of adding a component meet in Attach.
 */
#include "engine/object/game_object.h"

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order of adding, the Transform last.
    while (!components_.empty())
        components_.pop_back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->world().OnActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t hooks) {
    component->gameObject_ = this;
    // Taken before the move below empties the pointer; the component itself stays where it is on
    // the heap.
    Component& attached = *component;
    // Through the reference, typeid gives the component's actual class. Owner, class and hooks are
    // all set before the World hears of the behaviour, whose hooks may run at once.
    component->classInfo_ = runtime_->registry().FindClass(typeid(attached));
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&attached)) {
        behaviour->hooks_ = hooks;
        runtime_->world().OnComponentAttached(*this, *behaviour);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, uint32_t hooks) {
    Component& added = *component;
    Attach(std::move(component), hooks);
    return added;
}

std::string GameObject::path() const {
    std::string result;
    // Walks upwards and prepends: "/PauseMenu" first, then "/Canvas/PauseMenu".
    for (const Transform* t = transform_; t; t = t->parent())
        result = "/" + t->gameObject().name() + result;
    return result;
}

}  // namespace engine

/*
 * Answers questions about a component's owner through gameObject_, which is null until
 * GameObject::Attach sets it, so constructors must not call these.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Runtime& Component::runtime() const {
    return gameObject_->runtime();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

}  // namespace engine

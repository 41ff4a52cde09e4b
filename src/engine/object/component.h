#pragma once
#include <string>
#include <string_view>

#include "engine/object/object.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
struct ClassInfo;

/// Something attached to exactly one GameObject for its whole life.
class Component : public Object {
  public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Runtime& runtime() const;
    /// The tag of the owning object.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    /// The registered class of this component, or null for a class the registry does not know.
    const ClassInfo* classInfo() const { return classInfo_; }

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
};

}  // namespace engine

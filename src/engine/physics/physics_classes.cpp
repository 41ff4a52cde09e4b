/*
 * Binds the field names used in scene data to the private members of each physics component. The
 * members are bound directly, without the setters, so checks on the values happen later, when the
 * shape or body is built.
 */
#include "engine/physics/physics_classes.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/registry.h"

namespace engine {

// Data fields take effect when the component enters the world (scenes set them before that); code that
// changes a live component uses its setters.
void RegisterPhysicsClasses(Registry& registry) {
    // The fields inherited from Collider are listed again for each collider class, so a new shared
    // field has to be added to all four.
    registry.Class<BoxCollider>("BoxCollider")
        .Field<glm::vec3>("center", &Collider::center_)
        .Field<bool>("isTrigger", &Collider::isTrigger_)
        .Field("size", &BoxCollider::size_);
    registry.Class<SphereCollider>("SphereCollider")
        .Field<glm::vec3>("center", &Collider::center_)
        .Field<bool>("isTrigger", &Collider::isTrigger_)
        .Field("radius", &SphereCollider::radius_);
    // BuildShape clamps direction to 0..2, for the x, y and z axes.
    registry.Class<CapsuleCollider>("CapsuleCollider")
        .Field<glm::vec3>("center", &Collider::center_)
        .Field<bool>("isTrigger", &Collider::isTrigger_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
    // No field for the points: they come from SetPoints or the world's mesh source.
    registry.Class<MeshCollider>("MeshCollider")
        .Field<glm::vec3>("center", &Collider::center_)
        .Field<bool>("isTrigger", &Collider::isTrigger_);
    // ApplyBodySettings clamps the mass to 1e-7..1e9 when it configures the body.
    registry.Class<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_);
}

}  // namespace engine

/*
 * Switches the referenced object on, and does nothing when the reference is empty.
 */
#include "decor/activate_scene_object.h"

void ActivateSceneObject::ActivatMe() {
    if (engine::GameObject* object = MySceneObject.get()) object->SetActive(true);
}

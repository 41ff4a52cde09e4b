target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/physics_world.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_world_contacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_world_queries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_broadphase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/box_collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sphere_collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capsule_collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rigidbody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_mask.cpp)

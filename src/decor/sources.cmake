# Scene decorations: small behaviours that animate, time out or tidy scene objects, and plain data holders.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/activate_scene_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compensate_rotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deactivate_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decor_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo3_speed_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flash_light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glass_texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/material_scroling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/motion_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotate_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotateobject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/self_destroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprite_drag_script.cpp)

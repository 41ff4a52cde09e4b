target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bullet_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_moves_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drone_kit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_wiring_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mover_missile_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ray_shoot_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smooth_mouse_look_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_feedback_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_launcher_test.cpp)

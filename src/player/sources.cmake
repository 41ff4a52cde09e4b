# The drone: fire control, its companions, the weapon rack and its launchers.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/player_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_launcher_upgrades.cpp)
# Projectiles and damage.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mover_bullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mover_missile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ray_shoot.cpp)
# The aiming camera.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mouse_look_custom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smooth_mouse_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/touch_screen_val.cpp)
# Weapon feedback.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cross_hai_animations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill_reloading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_gun_sound_to_play.cpp
  ${CMAKE_CURRENT_LIST_DIR}/night_vision_image_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_mini_gunsound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reloading_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scope_animation.cpp)
# Camera moves and shakes.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cam_mov_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_shake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shake_camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sync_cameras.cpp)

# The mission HUD: markers and their registry, maps, radar, the indicator-layer switch and counter labels.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/counter_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/create_my_icons_on_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_map_gta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/off_screen_canvas_toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/off_screen_toggle_reciever.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pad_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotate_radar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simple_mini_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_button_cycle.cpp)

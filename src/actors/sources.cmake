# Ground units: soldiers, tanks, route-flying aircraft and worn-down structures.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/actor_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_ai.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_dead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosion_of_plane_messile.cpp)

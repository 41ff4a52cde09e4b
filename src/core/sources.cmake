target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vocabulary.cpp)
# Profile store and its keys.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/profile_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_store.cpp)
# Mission manager and in-mission menus.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gamplaymanager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quality_choice.cpp)

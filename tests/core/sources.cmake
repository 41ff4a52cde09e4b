# Profile store and its keys.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/profile_store_test.cpp)
# Mission manager and in-mission menus.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/game_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gamplaymanager_test.cpp)

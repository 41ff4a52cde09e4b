# The game's own scenes, loaded from the shipped assets, and the built-in pilot playing them.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_scenes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_base_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staged_missions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_missions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/autoplay_test.cpp)

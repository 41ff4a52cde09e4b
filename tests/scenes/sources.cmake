# The game's own scenes, loaded from the shipped assets, and the built-in pilot playing them.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/battlefield_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_scenes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_base_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staged_missions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rule_missions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/basic_training_replay_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/campaign_end_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/autoplay_test.cpp)

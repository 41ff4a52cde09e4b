target_sources(valkoreth_tests PRIVATE)
# Timers, triggers, objectives and challenges.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/timers_and_triggers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/challenges_test.cpp)
# Staged weapon unlocks, mission preparation and briefings.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rule_scripts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staged_unlock_mission_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission1_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typewriter_test.cpp)

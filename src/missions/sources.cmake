# The mission pieces: rule scripts, timers and triggers, briefings, objectives and challenges.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mission_classes.cpp)
# Staged weapon unlocks, mission preparation and briefings.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/staged_unlock_mission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level1_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level5_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission1_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typewriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instructions_typing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing.cpp)
# Rule scripts.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rule_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level2_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level3_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level4_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level6_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level7_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level8_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level9_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level10_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level12_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level13_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level16_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level17_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level19_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level20_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level22_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level31_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level33_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level36_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/campaign_end.cpp)
# Timers, triggers, objectives and challenges.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/set_timer_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_mission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/complete_fail_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_complete_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_failed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_objective_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_arrangment_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_value_challeges_com.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_mission_objective.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_objective_text.cpp)

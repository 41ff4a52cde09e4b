target_sources(valkoreth_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/autopilot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_runner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quit_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game.cpp)

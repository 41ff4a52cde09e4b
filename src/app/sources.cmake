target_sources(valkoreth_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp)

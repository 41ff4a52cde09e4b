target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vocabulary.cpp)

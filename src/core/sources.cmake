target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vocabulary.cpp)
# Profile store and its keys.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/profile_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_store.cpp)

# The small scene behaviours.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/decor_scenes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decor_test.cpp)

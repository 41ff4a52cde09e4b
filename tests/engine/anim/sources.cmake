target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/animation_clip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animator_test.cpp)

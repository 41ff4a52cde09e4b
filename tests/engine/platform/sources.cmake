target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/quality_settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_opener_test.cpp)

target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enemy_ai_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_templates_test.cpp)

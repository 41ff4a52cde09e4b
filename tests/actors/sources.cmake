target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/aircraft_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crowds_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_ai_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/freind_tank_ai_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movers_and_destructibles_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shooters_and_mines_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_templates_test.cpp)

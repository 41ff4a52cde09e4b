target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/physics_notifications_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_bodies_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_glancing_shots_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_queries_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pair_table_test.cpp)

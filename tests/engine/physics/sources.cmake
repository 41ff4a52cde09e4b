target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/physics_notifications_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_bodies_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_glancing_shots_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_queries_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pair_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_broadphase_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_step_test.cpp)
# The broadphase is tested on its own, through Bullet's interface.
target_link_libraries(valkoreth_tests PRIVATE PkgConfig::BULLET)

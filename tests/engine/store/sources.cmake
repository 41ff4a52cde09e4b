target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/key_value_store_crash_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_value_store_damage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_value_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_value_store_trouble_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_test_support.cpp)
# The tests open the profile with a connection of their own, as outside tools do.
target_link_libraries(valkoreth_tests PRIVATE SQLite::SQLite3)

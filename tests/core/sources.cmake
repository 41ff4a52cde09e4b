# Profile store and its keys.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/profile_store_test.cpp)

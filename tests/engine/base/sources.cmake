target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/game_math_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hash_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heap_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recipe_book_test.cpp)

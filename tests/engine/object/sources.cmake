target_sources(valkoreth_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/world_test.cpp)

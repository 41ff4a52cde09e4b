target_sources(valkoreth_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mission_bench.cpp)

target_sources(valkoreth_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/stress_bench.cpp)

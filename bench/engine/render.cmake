target_sources(valkoreth_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_display.cpp)

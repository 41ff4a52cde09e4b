target_sources(valkoreth_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/input.cpp)

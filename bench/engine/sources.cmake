target_sources(valkoreth_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/procedural.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/anim.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/audio.cmake)

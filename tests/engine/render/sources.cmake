include(${CMAKE_CURRENT_LIST_DIR}/procedural/sources.cmake OPTIONAL)

target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mesh_primitives_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terrain_field_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_library_test.cpp)

include(${CMAKE_CURRENT_LIST_DIR}/procedural/sources.cmake)
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_list_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/material_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_simplify_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_system_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer_impostors_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_metrics_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_draw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_geometry_test.cpp)

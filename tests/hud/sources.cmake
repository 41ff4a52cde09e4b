target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/hud_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maps_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pad_controls_test.cpp)

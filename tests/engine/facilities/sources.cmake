# The camera facilities: shake service and view switcher.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera_shaker_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_view_switcher_test.cpp)

target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui_button_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_image_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_scroll_rect_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_slider_test.cpp)

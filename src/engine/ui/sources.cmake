target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_shortcut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rect_transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_layout_internal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_system.cpp)

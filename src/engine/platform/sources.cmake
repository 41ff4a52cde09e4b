# Window and GL context.
target_sources(valkoreth_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/display.cpp)
# Device services: quit, addresses in the browser, quality levels, keep-awake, busy indicator.
target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/url_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quality_settings.cpp)
# Camera facilities the game names: the shake service, the view switcher and the off-screen indicator.
target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera_shaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_view_switcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/off_screen_indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_classes.cpp)

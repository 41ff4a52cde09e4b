# Window and GL context.
target_sources(valkoreth_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/display.cpp)
# Device services: quit, addresses in the browser, quality levels, keep-awake, busy indicator.
target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/url_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quality_settings.cpp)

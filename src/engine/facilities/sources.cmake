# Facilities the game names, built on the camera and the UI: the shake service, the view switcher and the
# off-screen indicator.
target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera_shaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_view_switcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/off_screen_indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/facility_classes.cpp)

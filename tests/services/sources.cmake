# Advert scheduling, the game's own advert cards, the local analytics log and its settings switch.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/advert_controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics_controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_adverts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_scenes_test.cpp)

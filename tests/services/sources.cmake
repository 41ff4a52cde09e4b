# Advert scheduling, the game's own advert cards and the local analytics log.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/advert_controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics_controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_adverts_test.cpp)

# Advertising and analytics: the controllers, the interfaces of the outside services and their local stand-ins.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ad_network_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/advert_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/advert_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics_toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_ad_network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_video_adverts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outside_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_classes.cpp)

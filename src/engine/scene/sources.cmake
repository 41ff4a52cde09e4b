target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/scene_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes.cpp)

target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_event_translation_test.cpp)
# The translation tests build SDL events by hand.
target_link_libraries(valkoreth_tests PRIVATE SDL2::SDL2)

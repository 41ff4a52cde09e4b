target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio_clip_library_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_source_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clip_synthesis_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_audio_backend_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_mixer_test.cpp)

target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_clip_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_clip_library_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_clip_library_music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clip_synthesis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_audio_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_mixer.cpp)

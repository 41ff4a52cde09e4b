target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/animation_clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/anim_registration.cpp)

target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/atmosphere.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_shaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gpu_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/material.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_simplify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer_impostors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer_post.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_metrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_geometry.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/procedural/sources.cmake OPTIONAL)

target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mesh_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_primitives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terrain_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library_people.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library_vehicles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library_aircraft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library_scenery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_library_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_library_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_library_surfaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_library_hud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_library_widgets.cpp)

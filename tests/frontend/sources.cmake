# The front end: boot and loading, the main menu, mission selection, paged lists, menu animations,
# the hangar, the wallets, the store, the offers and the guided tour.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/boot_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front_end_program_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hangar_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_selection_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_manger_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progression_scenes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotate_ui_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_snap_rect_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wallet_and_store_test.cpp)

# The front end: boot and loading, the main menu, mission selection, paged lists, menu animations,
# the hangar, the wallets, the store, the offers and the guided tour.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio_play.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_click_sound_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drone_specs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drones_and_load_outs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/energy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/energy_refill_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/escape_recieve_msg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frontend_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/increase_target_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_game_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_percentage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_manger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outside_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pack_payment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popups_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_slide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progression_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotate_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_loads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_snap_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_level_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tapto_continue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wallet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wallet_labels.cpp)

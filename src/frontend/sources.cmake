# Progression: the hangar, the wallets and ranks, the store, the energy and target offers, the guided tour.
target_sources(valkoreth_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drone_specs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drones_and_load_outs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/energy_refill_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/increase_target_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pack_payment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progression_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wallet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wallet_labels.cpp)

# The hangar, the wallets, the store, the offers and the guided tour.
target_sources(valkoreth_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/hangar_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wallet_and_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progression_scenes_test.cpp)

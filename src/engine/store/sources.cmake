target_sources(valkoreth_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/key_value_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sqlite_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_files.cpp)

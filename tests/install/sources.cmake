# The desktop install: a temporary prefix, the installed binary run headless from another folder.
add_test(NAME Install.TheInstalledBinaryFindsItsAssetsFromAnotherFolder
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR})

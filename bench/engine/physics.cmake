target_sources(valkoreth_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
# The floor of the physics step is Bullet alone, stepped in the same run, so this benchmark sees Bullet.
target_link_libraries(valkoreth_bench PRIVATE PkgConfig::BULLET)

// Start-up cost of the procedural assets: every mesh, every texture, and a mission-sized terrain.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/render/procedural/mesh_library.h"
#include "engine/render/procedural/terrain_field.h"
#include "engine/render/procedural/texture_library.h"

namespace {

// Times how long the engine takes to make its built-in meshes, textures and terrain, one benchmark
// for each. The library or terrain field is constructed inside the timed loop, so nothing carries
// over between iterations and its destruction counts too. The totals go through DoNotOptimize so
// the compiler cannot drop the work, and double as counters.
void BM_BuildEveryMesh(benchmark::State& state) {
    for (auto _ : state) {
        const engine::MeshLibrary library;
        std::size_t vertices = 0;
        for (const std::string& name : library.Names())
            vertices += library.Find(name)->VertexCount();
        benchmark::DoNotOptimize(vertices);
        state.counters["vertices"] = static_cast<double>(vertices);
    }
}
BENCHMARK(BM_BuildEveryMesh)->Unit(benchmark::kMillisecond);

void BM_DrawEveryTexture(benchmark::State& state) {
    for (auto _ : state) {
        const engine::TextureLibrary library;
        std::size_t bytes = 0;
        for (const std::string& name : library.Names())
            bytes += library.Find(name)->pixels.size();
        benchmark::DoNotOptimize(bytes);
        // Assigned, not added, so the report shows the size of one full set however many
        // iterations ran.
        state.counters["bytes"] = static_cast<double>(bytes);
    }
}
BENCHMARK(BM_DrawEveryTexture)->Unit(benchmark::kMillisecond);

void BM_BuildTerrain(benchmark::State& state) {
    engine::TerrainSettings settings;
    settings.size = {600.0f, 600.0f};
    settings.resolution = static_cast<int>(state.range(0));
    // Waves of up to 4 on a gentle slope: at x = 300 the last term adds 3, at x = -300 it takes 3
    // away.
    settings.height = [](float x, float z) {
        return 4.0f * std::sin(x / 40.0f) * std::cos(z / 55.0f) + 0.01f * x;
    };
    settings.roads.push_back(
        {{{-300.0f, -100.0f}, {-50.0f, 0.0f}, {100.0f, 120.0f}, {300.0f, 150.0f}}, 8.0f, 4.0f});
    settings.roads.push_back({{{0.0f, -300.0f}, {20.0f, 300.0f}}, 6.0f, 3.0f});
    settings.rivers.push_back({{{-300.0f, 200.0f}, {0.0f, 180.0f}, {300.0f, 240.0f}}, 18.0f, 2.0f, 6.0f});
    for (auto _ : state) {
        // The settings are prepared once outside the loop; only the field and its mesh are
        // rebuilt.
        const engine::TerrainField field(settings);
        const engine::MeshData mesh = field.BuildMesh();
        benchmark::DoNotOptimize(mesh.positions.data());
    }
}
BENCHMARK(BM_BuildTerrain)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

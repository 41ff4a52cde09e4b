// Cost of the profile: reads and writes from memory, the end-of-frame commit, and opening a full profile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Measures a key-value store on a real file in a temporary folder that each benchmark makes and
// removes for itself. The shared path is to make the keys, fill and save a store, then loop over
// one operation. The get and set benchmarks use the library's own timing, while the commit, save
// and open ones time a chosen span by hand and summarise the samples as percentiles. In each
// benchmark the folder is declared before the store, so the store is destroyed first and its file
// is deleted afterwards.
constexpr int kKeys = 2000;

class BenchFolder {
  public:
    // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
    // writable string and not a literal.
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "valkoreth-store-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        // The error_code overload reports failure without throwing, which matters in a destructor;
        // a folder that cannot be removed is left behind.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "profile.sqlite3"; }

  private:
    fs::path path_;
};

// Key i sits at index i and its number makes it unique, so kKeys entries are expected in a filled
// store.
std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("MiniGunSelectedUpgrade" + std::to_string(i));
    return keys;
}

// A profile as large as the game's could get: ints, floats and texts mixed.
std::unique_ptr<KeyValueStore> OpenFilled(const fs::path& file, const std::vector<std::string>& keys) {
    auto result = KeyValueStore::Open(file);
    if (!result) return nullptr;
    // The type follows the remainder by 3: key 3 holds the int 3, key 4 the float 1.0 and key 5 a
    // text.
    for (int i = 0; i < kKeys; ++i) {
        if (i % 3 == 0) result.store->SetInt(keys[i], i);
        if (i % 3 == 1) result.store->SetFloat(keys[i], static_cast<float>(i) * 0.25f);
        if (i % 3 == 2) result.store->SetText(keys[i], "challenge text number " + std::to_string(i));
    }
    // Waiting here keeps the cost of saving the fill out of what the caller measures next. A
    // failed save gives null, just like a failed open.
    if (!result.store->WaitUntilSaved()) return nullptr;
    // The store is a member of a local, so it is not moved implicitly; the explicit move hands
    // ownership to the caller.
    return std::move(result.store);
}

// Sorts the caller's samples in place. An empty list is left unreported, as the mean would divide
// by zero and size() - 1 would wrap around.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    // The index is the fraction of the count, rounded down and held to the last sample. With 200
    // samples p50 reads index 100, while p99.9 gives 199.8 and reads index 199, the same sample as
    // the maximum.
    const auto at = [&](double fraction) {
        return micros[std::min(micros.size() - 1,
                               static_cast<size_t>(fraction * static_cast<double>(micros.size())))];
    };
    state.counters["mean_us"] =
        std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

void BM_StoreSetInt(benchmark::State& state) {
    BenchFolder folder;
    const auto keys = MakeKeys();
    auto store = OpenFilled(folder.File(), keys);
    if (!store) return state.SkipWithError("cannot open the profile");
    int i = 0;
    for (auto _ : state) {
        // Cycles through the keys in order, so those filled as floats and texts are overwritten
        // with ints too. The loop calls no commit.
        store->SetInt(keys[static_cast<size_t>(i % kKeys)], i);
        ++i;
    }
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    BenchFolder folder;
    const auto keys = MakeKeys();
    auto store = OpenFilled(folder.File(), keys);
    if (!store) return state.SkipWithError("cannot open the profile");
    int i = 0;
    for (auto _ : state) {
        // Two out of three of these keys were filled as a float or a text, so the figure mixes
        // matching and non-matching types.
        benchmark::DoNotOptimize(store->GetInt(keys[static_cast<size_t>(i % kKeys)]));
        ++i;
    }
}
BENCHMARK(BM_StoreGetInt);

// The frame's side of the end-of-frame commit: handing 20 writes to the store's thread. The argument is how
// many keys the writes are spread over: a frame of play rewrites a few counters and balances, while the worst
// case scatters them over every page of a 2,000-key profile. Frames come back to back, so the store's thread
// is saving while the next frames are handed over.
void BM_StoreCommitFrameOf20Writes(benchmark::State& state) {
    const int spread = static_cast<int>(state.range(0));
    BenchFolder folder;
    const auto keys = MakeKeys();
    auto store = OpenFilled(folder.File(), keys);
    if (!store) return state.SkipWithError("cannot open the profile");
    engine::Random random(5);
    std::vector<double> micros;
    // Room for the samples is taken up front, so the vector does not reallocate between frames.
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int frame = 0;
    for (auto _ : state) {
        // Each frame writes its own number, so a key never gets a value that an earlier frame gave
        // it.
        ++frame;
        for (int w = 0; w < 20; ++w)
            store->SetInt(keys[static_cast<size_t>(random.Range(0, spread))], frame);
        // The clock starts after the 20 writes, so only the hand-over is timed.
        const auto start = std::chrono::steady_clock::now();
        store->CommitFrame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Manual timing wants seconds, once per iteration; the samples for the percentiles are
        // kept in microseconds.
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    // Saves may still be pending after the last frame. Waiting for them turns a failure into an
    // error instead of a good-looking result.
    if (!store->WaitUntilSaved()) return state.SkipWithError("saving failed");
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_StoreCommitFrameOf20Writes)
    ->Arg(40)
    ->Arg(kKeys)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// The store thread's side, off the frame: one frame of 20 writes from hand-over until it is in the file.
void BM_StoreSaveFrameOf20Writes(benchmark::State& state) {
    const int spread = static_cast<int>(state.range(0));
    BenchFolder folder;
    const auto keys = MakeKeys();
    auto store = OpenFilled(folder.File(), keys);
    if (!store || !store->WaitUntilSaved()) return state.SkipWithError("cannot open the profile");
    engine::Random random(5);
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int w = 0; w < 20; ++w)
            store->SetInt(keys[static_cast<size_t>(random.Range(0, spread))], frame);
        const auto start = std::chrono::steady_clock::now();
        // There is no CommitFrame in this loop: the wait alone is timed, and it ends before the
        // next frame's writes begin, so frames do not overlap.
        const bool saved = store->WaitUntilSaved();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!saved) return state.SkipWithError("saving failed");
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_StoreSaveFrameOf20Writes)
    ->Arg(40)
    ->Arg(kKeys)
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

void BM_StoreOpen2000Keys(benchmark::State& state) {
    BenchFolder folder;
    const auto keys = MakeKeys();
    { OpenFilled(folder.File(), keys); }
    // The filled store was a temporary and is already destroyed, so the loop opens a file that no
    // earlier store object still holds.
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto result = KeyValueStore::Open(folder.File());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        // Checked after the clock stops. It also catches a failed fill, whose result was dropped
        // above. The opened store is destroyed at the end of the iteration, outside the timed span
        // and before the next open.
        if (!result || result.store->Entries().size() != kKeys)
            return state.SkipWithError("the profile is incomplete");
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_StoreOpen2000Keys)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

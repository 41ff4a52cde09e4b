/*
 * Makes the headless display on the first call and keeps it in a static, so a failure is logged
 * once and later calls return the same null.
 */
#include "bench_display.h"

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

namespace bench {

engine::Display* BenchDisplay() {
    static std::unique_ptr<engine::Display> display = [] {
        engine::DisplayOptions options;
        options.headless = true;
        options.size = kScreen;
        std::string error;
        auto made = engine::Display::Create(options, &error);
        if (!made) spdlog::error("benchmark display: {}", error);
        return made;
    }();
    return display.get();
}

}  // namespace bench

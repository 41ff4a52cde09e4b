#pragma once
// Opens web addresses in the desktop's browser. Only plain http and https addresses pass, and the address
// reaches `xdg-open` as one argument of a process started without a shell, so no character of it can change
// what runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Starts argv[0] (looked up on PATH) with exactly these arguments, without a shell and without waiting for
/// it; false when it could not be started.
using SpawnFunction = std::function<bool(const std::vector<std::string>& argv)>;

/// The default SpawnFunction: posix_spawnp, the child reaped in the background when it ends.
bool SpawnDetached(const std::vector<std::string>& argv);

class UrlOpener {
  public:
    /// The program handed the address.
    static constexpr const char* kProgram = "xdg-open";

    explicit UrlOpener(SpawnFunction spawn = SpawnDetached) : spawn_(std::move(spawn)) {}

    /// True for "http://" or "https://" (any case) followed by a host, with no spaces, control characters or
    /// other bytes outside printable ASCII.
    static bool IsOpenableUrl(std::string_view url);
    /// Hands an openable address to the browser. Headless, or when the program cannot be started, the address
    /// is only logged; a refused address is logged and nothing runs. True when the browser was asked.
    bool Open(std::string_view url);

    /// Headless runs never start a browser.
    void SetHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }

  private:
    SpawnFunction spawn_;
    bool headless_ = false;
};

}  // namespace engine

/*
 * Checks web addresses and hands the accepted ones to a separately started program. Open sends an
 * address through IsOpenableUrl, then the headless flag, then the stored spawn function, and
 * whichever step stops it logs one line and returns false. SpawnDetached is the default spawn
 * function; it keeps no state and leaves one waiting thread behind for each process it starts.
 */
#include "engine/platform/url_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include <spdlog/spdlog.h>

extern char** environ;

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A refused address may hold anything; the log gets it escaped and cut short.
std::string Printable(std::string_view text) {
    // Counts bytes of input, not of output: an escaped byte takes four characters, so the result
    // can reach 800 plus the dots.
    constexpr size_t kMaxLogged = 200;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMaxLogged; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The backslash is escaped as well, so a literal "\x0a" in the address cannot be mistaken
        // for an escaped newline.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    if (text.size() > kMaxLogged) out += "...";
    return out;
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return false;
    std::vector<char*> args;
    // The pointers borrow the strings of `argv`, which outlive the posix_spawnp call below.
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The child (and the browser it may become) gets none of our files (the profile database, the display)
    // and no signal blocked by whichever thread of ours started it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 0 to 2 stay open, so the child shares our standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without this flag the empty signal mask set above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    const int result = posix_spawnp(&pid, args.front(), &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    // Reaped when it ends, however long the browser keeps it, without holding up a frame.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other error ends the
        // thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool UrlOpener::IsOpenableUrl(std::string_view url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    // A bracketed IPv6 host contains colons itself, so it is handled before the port is cut off;
    // "[]" has `close` at 1 and is refused.
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        return close != std::string_view::npos && close > 1;
    }
    return !host.substr(0, host.find(':')).empty();
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        spdlog::warn("refused to open \"{}\": only http and https addresses are opened", Printable(url));
        return false;
    }
    if (headless_) {
        spdlog::info("headless, so not opening {}", url);
        return false;
    }
    // An empty std::function would throw when called, so it is tested first and counts as a failed
    // start.
    if (!spawn_ || !spawn_({kProgram, std::string(url)})) {
        spdlog::warn("cannot start {}, so not opening {}", kProgram, url);
        return false;
    }
    spdlog::info("opening {}", url);
    return true;
}

}  // namespace engine

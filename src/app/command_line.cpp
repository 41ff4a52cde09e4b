/*
 * Turns the argument list into a ParsedCommandLine with the help of CLI11. Settings that have a
 * default are bound straight to the GameOptions fields, while optional ones are parsed into plain
 * locals and copied over only when they were given. Validators look at the text of an argument
 * before it is converted. Help, version and errors all come back as an exit status with a message,
 * which main prints.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "app/game_options.h"
#include "engine/base/log.h"

namespace {

// CLI11 reads integers with strtoll, which wraps "-1" into a huge seed and clips what does not fit; these
// checks see the text first: a decimal number that fits the option's type, or a finite number.
template <class T>
CLI::Validator Whole() {
    // CLI11 takes an empty string from a validator as acceptance and other text as the error to
    // report.
    return CLI::Validator(
        [](std::string& text) {
            T value{};
            // from_chars stops at the first character it cannot use, so the end must be compared
            // too: "12x" gives 12 but stops at the x and is refused. For an unsigned type it does
            // not accept a minus sign, so "-1" fails as a seed.
            const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (status == std::errc() && end == text.data() + text.size()) return std::string();
            return "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max()) + ", got " + text;
        },
        "INTEGER");
}

CLI::Validator Finite() {
    return CLI::Validator(
        [](std::string& text) {
            double value = 0.0;
            const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars also reads "inf" and "nan" as numbers, which is why isfinite is needed. A
            // value too large for a double, such as "1e999", already fails through the status.
            if (status == std::errc() && end == text.data() + text.size() && std::isfinite(value))
                return std::string();
            return "expected a finite number, got " + text;
        },
        "NUMBER");
}

// CLI11's own positive check names its range up to the largest double, three hundred digits long.
CLI::Validator AboveZero() {
    return CLI::Validator(
        [](std::string& text) {
            double value = 0.0;
            const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
            // "nan" fails here because a comparison with it is false, but "inf" passes, so
            // --seconds carries the Finite check as well.
            if (status == std::errc() && end == text.data() + text.size() && value > 0.0)
                return std::string();
            return "expected a number above 0, got " + text;
        },
        "POSITIVE");
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    GameOptions& o = parsed.options;
    CLI::App app{"VALKORETH: a drone's targeting camera over a battlefield", "valkoreth"};
    std::string scene, profile, dataDir, assets, script, dumpState, screenshot;
    long long frames = 0;
    double seconds = 0.0;
    uint64_t seed = 0;
    app.set_version_flag("--version", std::string("VALKORETH ") + VALKORETH_VERSION);
    app.add_flag("--headless", o.headless, "no window and no audio device; frames run as fast as possible");
    app.add_option("--fixed-dt", o.fixedDt, "seconds per frame in headless runs (default 1/60)")
        ->check(Finite())
        ->check(CLI::Range(1e-4f, 1.0f));
    auto* sceneOption = app.add_option("--scene", scene, "start at this build index or scene name");
    // Whole refuses "2.5" because reading stops at the point; AboveZero then refuses 0 and
    // negative counts.
    auto* framesOption = app.add_option("--frames", frames, "quit after N frames")
                             ->check(Whole<long long>())
                             ->check(AboveZero());
    auto* secondsOption = app.add_option("--seconds", seconds, "quit after S seconds (unscaled)")
                              ->check(Finite())
                              ->check(AboveZero());
    auto* profileOption = app.add_option("--profile", profile, "the profile database");
    auto* dataDirOption = app.add_option("--data-dir", dataDir, "where profile, log and analytics go");
    auto* assetsOption = app.add_option("--assets", assets, "the game's data folder");
    auto* scriptOption = app.add_option("--script", script, "timed input and calls");
    app.add_flag("--autoplay", o.autoplay, "the built-in pilot plays");
    auto* dumpOption = app.add_option("--dump-state", dumpState, "on exit write the state as JSON");
    auto* screenshotOption = app.add_option("--screenshot", screenshot, "write the last frame as PNG");
    auto* seedOption =
        app.add_option("--seed", seed, "random seed (default: from the clock)")->check(Whole<uint64_t>());
    auto* widthOption = app.add_option("--width", o.width, "window or offscreen width")
                            ->check(Whole<int>())
                            ->check(CLI::Range(64, 16384));
    auto* heightOption = app.add_option("--height", o.height, "window or offscreen height")
                             ->check(Whole<int>())
                             ->check(CLI::Range(64, 16384));
    app.add_option("--log-level", o.logLevel, "trace|debug|info|warn|error")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}));

    // This overload of CLI11's parse takes the arguments last to first, so "--frames 10" must be
    // handed over as "10", "--frames".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // CLI11 reports help and version by exceptions that also derive from ParseError, so their
    // handlers must stay above the general one; otherwise --help would end with status 2.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.exitStatus = 0;
        parsed.message = app.help();
        return parsed;
    } catch (const CLI::CallForVersion& version) {
        parsed.exitStatus = 0;
        parsed.message = version.what();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitStatus = 2;
        parsed.message = std::string("valkoreth: ") + error.what() + " (see --help)";
        return parsed;
    }
    // An option tests true when it appeared on the command line. Without these tests, an absent
    // --frames would set a limit of 0 and the run would stop at once.
    if (*sceneOption) o.scene = scene;
    if (*framesOption) o.frames = frames;
    if (*secondsOption) o.seconds = seconds;
    if (*profileOption) o.profile = profile;
    if (*dataDirOption) o.dataDir = dataDir;
    if (*assetsOption) o.assets = assets;
    if (*scriptOption) o.script = script;
    if (*dumpOption) o.dumpState = dumpState;
    if (*screenshotOption) o.screenshot = screenshot;
    if (*seedOption) o.seed = seed;
    // One of the two is enough: --width 800 alone asks for 800 by 720, the height keeping its
    // default.
    o.sizeGiven = *widthOption || *heightOption;
    return parsed;
}

#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One word of a line. A word in double quotes may hold spaces ("/Drone/Main Camera"), with \" and \\ inside.
struct Word {
    std::string text;  // unquoted
    size_t start = 0;  // where it begins in the line, quote included
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the quoted word that starts at `at`, leaving `at` past its closing quote.
std::string ReadQuoted(std::string_view line, size_t& at, std::string& text) {
    for (++at;; ++at) {
        if (at == line.size()) return "a quoted word has no closing quote";
        if (line[at] == '"') break;
        const bool escape =
            line[at] == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\');
        if (escape) ++at;
        text += line[at];
    }
    ++at;
    if (at < line.size() && !IsSpace(line[at]) && line[at] != '#') return "a quoted word must end at a space";
    return {};
}

// Splits a line into words; a '#' outside quotes ends the line at `end`. Returns an error text, empty when
// the line splits.
std::string SplitWords(std::string_view line, std::vector<Word>& words, size_t& end) {
    size_t at = 0;
    end = line.size();
    for (;;) {
        while (at < line.size() && IsSpace(line[at]))
            ++at;
        if (at == line.size()) return {};
        if (line[at] == '#') {
            end = at;
            return {};
        }
        Word word{std::string(), at};
        if (line[at] == '"') {
            if (std::string error = ReadQuoted(line, at, word.text); !error.empty()) return error;
        } else {
            while (at < line.size() && !IsSpace(line[at]) && line[at] != '#')
                word.text += line[at++];
        }
        words.push_back(std::move(word));
    }
}

// Times and coordinates must be finite, and coordinates must fit a float: "nan" or "inf" would stall the
// script or throw a touch to nowhere.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, status] = std::from_chars(begin, end, out);
    return status == std::errc() && stop == end && std::isfinite(out);
}

bool ParseInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, status] = std::from_chars(begin, end, out);
    return status == std::errc() && stop == end;
}

bool ParseCoordinate(const std::string& text, float& out) {
    double value = 0.0;
    if (!ParseNumber(text, value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool ParsePoint(const std::vector<std::string>& words, size_t at, glm::vec2& out) {
    return words.size() > at + 1 && ParseCoordinate(words[at], out.x) &&
           ParseCoordinate(words[at + 1], out.y);
}

bool IsMember(const std::string& text) {
    const size_t dot = text.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < text.size();
}

// Parses the words after "at T"; returns an error text, empty when the command is good. `rest(i)` is the
// line as written from word i on, so a value keeps its spaces and quotes ("set ... Text.text Hello world").
template <class Rest>
std::string ParseCommand(const std::vector<std::string>& w, const Rest& rest, ScriptCommand& c) {
    const std::string& verb = w[2];
    const size_t n = w.size();
    auto expect = [&](size_t count, const char* usage) -> std::string {
        return n == count ? std::string() : std::string("expected: at T ") + usage;
    };
    if (verb == "tap") {
        c.kind = Kind::Tap;
        if (n != 5 || !ParsePoint(w, 3, c.position)) return "expected: at T tap X Y";
        return {};
    }
    if (verb == "touch") {
        c.kind = Kind::Touch;
        if (n != 7 || (w[3] != "down" && w[3] != "move" && w[3] != "up") || !ParseInt(w[4], c.id) ||
            !ParsePoint(w, 5, c.position)) {
            return "expected: at T touch down|move|up ID X Y";
        }
        c.action = w[3];
        return {};
    }
    if (verb == "mouse") {
        c.kind = Kind::Mouse;
        if (n != 7 || (w[3] != "down" && w[3] != "move" && w[3] != "up") || !ParseInt(w[4], c.id) ||
            c.id < 0 || c.id > 2 || !ParsePoint(w, 5, c.position)) {
            return "expected: at T mouse down|up|move BUTTON X Y (BUTTON 0, 1 or 2)";
        }
        c.action = w[3];
        return {};
    }
    if (verb == "key") {
        c.kind = Kind::Key;
        if (n != 5 || (w[3] != "down" && w[3] != "up")) return "expected: at T key down|up NAME";
        c.action = w[3];
        c.path = w[4];
        return {};
    }
    const std::pair<const char*, Kind> pathCommands[] = {
        {"press", Kind::Press},           {"hold", Kind::Hold},
        {"release", Kind::Release},       {"load", Kind::Load},
        {"screenshot", Kind::Screenshot}, {"dump", Kind::Dump}};
    for (const auto& [name, kind] : pathCommands) {
        if (verb != name) continue;
        c.kind = kind;
        if (n != 4)
            return std::string("expected: at T ") + name +
                   (kind == Kind::Load                               ? " INDEX|NAME"
                    : kind == Kind::Screenshot || kind == Kind::Dump ? " FILE"
                                                                     : " PATH");
        c.path = w[3];
        return {};
    }
    if (verb == "call") {
        c.kind = Kind::Call;
        if (n < 5 || !IsMember(w[4])) return "expected: at T call PATH CLASS.METHOD [ARG]";
        c.path = w[3];
        c.member = w[4];
        c.hasValue = n > 5;
        c.value = rest(5);
        return {};
    }
    if (verb == "set") {
        c.kind = Kind::Set;
        if (n < 6 || !IsMember(w[4])) return "expected: at T set PATH CLASS.FIELD VALUE";
        c.path = w[3];
        c.member = w[4];
        c.hasValue = true;
        c.value = rest(5);
        return {};
    }
    if (verb == "static") {
        c.kind = Kind::Static;
        if (n < 5 || !IsMember(w[3])) return "expected: at T static CLASS.FIELD VALUE";
        c.member = w[3];
        c.hasValue = true;
        c.value = rest(4);
        return {};
    }
    if (verb == "quit") {
        c.kind = Kind::Quit;
        return expect(3, "quit");
    }
    return "unknown command '" + verb + "'";
}

// Parses one line; `command` stays empty for a blank or comment line. Returns an error text, empty when good.
std::string ParseLine(const std::string& line, std::optional<ScriptCommand>& command) {
    std::vector<Word> split;
    size_t end = 0;
    if (std::string error = SplitWords(line, split, end); !error.empty()) return error;
    if (split.empty()) return {};
    std::vector<std::string> words;
    for (const Word& word : split)
        words.push_back(word.text);
    const auto rest = [&](size_t at) {
        if (at >= split.size()) return std::string();
        std::string_view raw = std::string_view(line).substr(split[at].start, end - split[at].start);
        while (!raw.empty() && IsSpace(raw.back()))
            raw.remove_suffix(1);
        return std::string(raw);
    };
    command.emplace();
    if (words[0] != "at" || words.size() < 3 || !ParseNumber(words[1], command->time) ||
        command->time < 0.0) {
        return "expected 'at T COMMAND ...' with a time in seconds";
    }
    return ParseCommand(words, rest, *command);
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::istringstream in{std::string(text)};
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        std::optional<ScriptCommand> command;
        if (const std::string error = ParseLine(line, command); !error.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        if (!command) continue;
        command->line = lineNumber;
        result.commands.push_back(std::move(*command));
    }
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

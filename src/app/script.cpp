#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, status] = std::from_chars(begin, end, out);
    return status == std::errc() && stop == end;
}

bool ParseInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, status] = std::from_chars(begin, end, out);
    return status == std::errc() && stop == end;
}

bool ParsePoint(const std::vector<std::string>& words, size_t at, glm::vec2& out) {
    double x = 0.0;
    double y = 0.0;
    if (words.size() <= at + 1 || !ParseNumber(words[at], x) || !ParseNumber(words[at + 1], y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool IsMember(const std::string& text) {
    const size_t dot = text.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < text.size();
}

// Joins the words from `at` on, so a value may contain spaces ("set ... Text.text Hello world").
std::string Rest(const std::vector<std::string>& words, size_t at) {
    std::string joined;
    for (size_t i = at; i < words.size(); ++i) joined += (i == at ? "" : " ") + words[i];
    return joined;
}

// Parses the words after "at T"; returns an error text, empty when the command is good.
std::string ParseCommand(const std::vector<std::string>& w, ScriptCommand& c) {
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
        if (n != 7 || (w[3] != "down" && w[3] != "move" && w[3] != "up") || !ParseInt(w[4], c.id) || c.id < 0 ||
            c.id > 2 || !ParsePoint(w, 5, c.position)) {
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
    const std::pair<const char*, Kind> pathCommands[] = {{"press", Kind::Press},       {"hold", Kind::Hold},
                                                         {"release", Kind::Release},   {"load", Kind::Load},
                                                         {"screenshot", Kind::Screenshot}, {"dump", Kind::Dump}};
    for (const auto& [name, kind] : pathCommands) {
        if (verb != name) continue;
        c.kind = kind;
        if (n != 4) return std::string("expected: at T ") + name + (kind == Kind::Load ? " INDEX|NAME" : kind == Kind::Screenshot || kind == Kind::Dump ? " FILE" : " PATH");
        c.path = w[3];
        return {};
    }
    if (verb == "call") {
        c.kind = Kind::Call;
        if (n < 5 || !IsMember(w[4])) return "expected: at T call PATH CLASS.METHOD [ARG]";
        c.path = w[3];
        c.member = w[4];
        c.hasValue = n > 5;
        c.value = Rest(w, 5);
        return {};
    }
    if (verb == "set") {
        c.kind = Kind::Set;
        if (n < 6 || !IsMember(w[4])) return "expected: at T set PATH CLASS.FIELD VALUE";
        c.path = w[3];
        c.member = w[4];
        c.hasValue = true;
        c.value = Rest(w, 5);
        return {};
    }
    if (verb == "static") {
        c.kind = Kind::Static;
        if (n < 5 || !IsMember(w[3])) return "expected: at T static CLASS.FIELD VALUE";
        c.member = w[3];
        c.hasValue = true;
        c.value = Rest(w, 4);
        return {};
    }
    if (verb == "quit") {
        c.kind = Kind::Quit;
        return expect(3, "quit");
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        std::string error;
        if (words[0] != "at" || words.size() < 3 || !ParseNumber(words[1], command.time) || command.time < 0.0) {
            error = "expected 'at T COMMAND ...' with a time in seconds";
        } else {
            error = ParseCommand(words, command);
        }
        if (!error.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

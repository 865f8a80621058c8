// Parser for the headless input script; every rejected line says its number and why.
#include "platform/headless/script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/base/printable.h"

namespace headless {
namespace {

using Kind = ScriptCommand::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Syntax {
    Kind kind;
    int numbers;  // how many numeric arguments follow the word
    const char* usage;
    bool morePoints = false;  // further X Y pairs may follow: fingers of the same set
};

const std::map<std::string, Syntax>& syntaxTable() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {Kind::Wait, 1, "wait SECONDS"}},
        {"tap", {Kind::Tap, 2, "tap X Y"}},
        {"down", {Kind::Down, 2, "down X Y [X Y]...", true}},
        {"move", {Kind::Move, 2, "move X Y [X Y]...", true}},
        {"up", {Kind::Up, 2, "up X Y [X Y]...", true}},
        {"cancel", {Kind::Cancel, 2, "cancel X Y [X Y]...", true}},
        {"drag", {Kind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"background", {Kind::Background, 0, "background"}},
        {"foreground", {Kind::Foreground, 0, "foreground"}},
    };
    return table;
}

bool parseNumber(const std::string& word, float& out) {
    std::istringstream s(word);
    double v = 0;
    if (!(s >> v) || !s.eof() || !std::isfinite(v) || std::fabs(v) > 1e7) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Screenshot names become file names: keep them to one plain path element.
bool isSafeName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string parseLine(const std::vector<std::string>& words, ScriptCommand& cmd) {
    const std::string& verb = words[0];
    if (verb == "key") {
        if (words.size() != 2 || (words[1] != "back" && words[1] != "other")) {
            return "expected 'key back' or 'key other'";
        }
        cmd.kind = words[1] == "back" ? Kind::KeyBack : Kind::KeyOther;
        return {};
    }
    if (verb == "screenshot" || verb == "tap-on") {
        const bool screenshot = verb == "screenshot";
        if (words.size() != 2) {
            return screenshot ? "expected 'screenshot NAME'" : "expected 'tap-on PICTURE'";
        }
        if (!isSafeName(words[1])) {
            return std::string(screenshot ? "screenshot name" : "picture name") +
                   " may hold only letters, digits, '.', '_' and '-' and may not start with '.'";
        }
        cmd.kind = screenshot ? Kind::Screenshot : Kind::TapOn;
        cmd.name = words[1];
        return {};
    }
    const auto it = syntaxTable().find(verb);
    if (it == syntaxTable().end()) {
        return "unknown command '" + engine::printable(verb) + "'";
    }
    const Syntax& syntax = it->second;
    const int given = static_cast<int>(words.size()) - 1;
    const bool fits = syntax.morePoints
                          ? given >= syntax.numbers && given % 2 == 0 && given <= 2 * kMaxFingers
                          : given == syntax.numbers;
    if (!fits) {
        return std::string("expected '") + syntax.usage + "'";
    }
    std::vector<float> v(static_cast<std::size_t>(std::max(given, 5)));
    for (std::size_t i = 0; i < static_cast<std::size_t>(given); ++i) {
        if (!parseNumber(words[i + 1], v[i])) {
            return "'" + engine::printable(words[i + 1]) + "' is not a number";
        }
    }
    if (syntax.morePoints) {
        cmd.morePoints.assign(v.begin() + syntax.numbers, v.begin() + given);
    }
    cmd.kind = syntax.kind;
    switch (syntax.kind) {
        case Kind::Wait:
            cmd.seconds = v[0];
            break;
        case Kind::Drag:
            cmd.x = v[0], cmd.y = v[1], cmd.x2 = v[2], cmd.y2 = v[3], cmd.seconds = v[4];
            break;
        default:
            cmd.x = v[0], cmd.y = v[1];
            break;
    }
    if ((syntax.kind == Kind::Wait || syntax.kind == Kind::Drag) && cmd.seconds < 0) {
        return "seconds may not be negative";
    }
    if ((syntax.kind == Kind::Wait || syntax.kind == Kind::Drag) && cmd.seconds > kMaxSeconds) {
        return "seconds may not exceed " + std::to_string(static_cast<int>(kMaxSeconds)) +
               " (split a longer wait into several lines)";
    }
    return {};
}

}  // namespace

ParsedScript parseScript(std::istream& in) {
    ParsedScript result;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (number == 1 && text.starts_with(kByteOrderMark)) {
            text.erase(0, kByteOrderMark.size());
        }
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream split(text);
        std::vector<std::string> words;
        for (std::string w; split >> w;) {
            words.push_back(w);
        }
        if (words.empty()) {
            continue;
        }
        ScriptCommand cmd;
        cmd.line = number;
        if (std::string why = parseLine(words, cmd); !why.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(number) + ": " + why;
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace headless

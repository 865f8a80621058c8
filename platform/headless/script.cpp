// Parser for the headless input script; every rejected line says its number and why.
#include "platform/headless/script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/base/outside_file.h"
#include "engine/base/printable.h"

namespace headless {
namespace {

using Kind = ScriptCommand::Kind;

// Left in place, these bytes would stick to the first word and make it an unknown command.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One row of the command table. `numbers` is an exact count and is checked only for rows without
// morePoints; the others go to parseTouches, which counts pairs itself.
struct Syntax {
    Kind kind;
    int numbers;  // how many numeric arguments follow the word
    const char* usage;
    bool morePoints = false;  // further X Y pairs may follow: fingers of the same set
};

// Holds the commands whose arguments are numbers. `key`, `screenshot` and `tap-on` take a word
// instead, and parseLine deals with them before it looks here.
const std::map<std::string, Syntax>& syntaxTable() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {Kind::Wait, 1, "wait SECONDS"}},
        {"tap", {Kind::Tap, 2, "tap X Y"}},
        {"down", {Kind::Down, 2, "down [N:] X Y [[N:] X Y]...", true}},
        {"move", {Kind::Move, 2, "move [N:] X Y [[N:] X Y]...", true}},
        {"up", {Kind::Up, 2, "up [N:] X Y [[N:] X Y]...", true}},
        {"cancel", {Kind::Cancel, 2, "cancel [N:] X Y [[N:] X Y]...", true}},
        {"drag", {Kind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"background", {Kind::Background, 0, "background"}},
        {"foreground", {Kind::Foreground, 0, "foreground"}},
    };
    return table;
}

bool parseNumber(const std::string& word, float& out) {
    std::istringstream s(word);
    double v = 0;
    // The number has to run to the end of the word, so "12px" is refused because reading stops at
    // the 'p'. The size limit is checked on the double, before it is narrowed to float; 10000000
    // itself still passes.
    if (!(s >> v) || !s.eof() || !std::isfinite(v) || std::fabs(v) > 1e7) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

std::string notANumber(const std::string& word) {
    return "'" + engine::printable(word) + "' is not a number";
}

// A finger's name on a touch line: "N:" with N from 0 to kMaxFingerNumber.
bool parseFinger(const std::string& word, int& out) {
    // The caller has seen the closing ':', so the word is not empty. Allowing two digits at most
    // keeps std::stoi from overflowing: "07:" is finger 7, "007:" is refused, and "32:" fails the
    // range check below.
    const std::string digits = word.substr(0, word.size() - 1);
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    out = std::stoi(digits);
    return out <= kMaxFingerNumber;
}

// X Y pairs, each maybe after the name of its finger; a pair without one is the finger
// after the last pair's (the first pair's is 0).
std::string parseTouches(const std::vector<std::string>& words, const Syntax& syntax,
                         ScriptCommand& cmd) {
    const std::string usage = std::string("expected '") + syntax.usage + "'";
    std::vector<float> xy;
    // The finger for a pair that names none. "down 10 20 5: 30 40 50 60" gives fingers 0, 5 and 6.
    int next = 0;
    for (std::size_t i = 1; i < words.size(); i += 2) {
        int finger = next;
        if (words[i].ends_with(':')) {
            if (!parseFinger(words[i], finger)) {
                return "'" + engine::printable(words[i]) + "' is not a finger from 0: to " +
                       std::to_string(kMaxFingerNumber) + ":";
            }
            // Steps over the name, so that i stands on the pair's X whether or not the pair was
            // named.
            ++i;
        }
        // Catches a lone X as well as a name with nothing after it, and keeps both reads below
        // inside the list.
        if (i + 1 >= words.size()) {
            return usage;
        }
        float x = 0, y = 0;
        if (!parseNumber(words[i], x)) {
            return notANumber(words[i]);
        }
        if (!parseNumber(words[i + 1], y)) {
            return notANumber(words[i + 1]);
        }
        // Numbering can cause a repeat too: in "down 1: 1 2 0: 3 4 5 6" the last pair would be
        // finger 1 again.
        if (std::find(cmd.fingers.begin(), cmd.fingers.end(), finger) != cmd.fingers.end()) {
            return "finger " + std::to_string(finger) + ": appears twice";
        }
        cmd.fingers.push_back(finger);
        xy.push_back(x);
        xy.push_back(y);
        next = finger + 1;
    }
    // A bare verb never enters the loop and ends here, so xy holds at least one pair from this
    // point on.
    if (cmd.fingers.empty() || cmd.fingers.size() > static_cast<std::size_t>(kMaxFingers)) {
        return usage;
    }
    cmd.kind = syntax.kind;
    cmd.x = xy[0], cmd.y = xy[1];
    // The first pair lives in x and y; n fingers leave 2 * (n - 1) numbers here, in the same order
    // as cmd.fingers from its second entry.
    cmd.morePoints.assign(xy.begin() + 2, xy.end());
    return {};
}

// Screenshot names become file names: keep them to one plain path element.
bool isSafeName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..", and the characters allowed below include
    // no path separator.
    if (name.empty() || name.size() > 100 || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        // Plain ranges, so the answer does not depend on the locale and the bytes of non-ASCII
        // letters are refused.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Fills `cmd` from one line's words and returns an empty string, or else the reason for the
// refusal. There must be at least one word; parseScript skips blank lines before calling.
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
    if (syntax.morePoints) {
        return parseTouches(words, syntax, cmd);
    }
    const int given = static_cast<int>(words.size()) - 1;
    if (given != syntax.numbers) {
        return std::string("expected '") + syntax.usage + "'";
    }
    // Padded with zeros to five places, so the switch below can read its values for a command with
    // fewer arguments.
    std::vector<float> v(static_cast<std::size_t>(std::max(given, 5)));
    for (std::size_t i = 0; i < static_cast<std::size_t>(given); ++i) {
        if (!parseNumber(words[i + 1], v[i])) {
            return notANumber(words[i + 1]);
        }
    }
    cmd.kind = syntax.kind;
    switch (syntax.kind) {
        case Kind::Wait:
            cmd.seconds = v[0];
            break;
        case Kind::Drag:
            cmd.x = v[0], cmd.y = v[1], cmd.x2 = v[2], cmd.y2 = v[3], cmd.seconds = v[4];
            break;
        // Tap, and also background and foreground, which have no arguments and get the zeros.
        default:
            cmd.x = v[0], cmd.y = v[1];
            break;
    }
    // Both limits are plain comparisons, which a NaN would slip through; parseNumber has already
    // refused it. Exactly kMaxSeconds is allowed.
    if ((syntax.kind == Kind::Wait || syntax.kind == Kind::Drag) && cmd.seconds < 0) {
        return "seconds may not be negative";
    }
    if ((syntax.kind == Kind::Wait || syntax.kind == Kind::Drag) && cmd.seconds > kMaxSeconds) {
        return "seconds may not exceed " + std::to_string(static_cast<int>(kMaxSeconds)) +
               " (split a longer wait into several lines)";
    }
    return {};
}

enum class LineRead { Line, End, TooLong, TooLarge };

// The next line without its end; `total` counts the script's bytes so far. Read a byte at
// a time so that neither limit is passed by a single byte.
LineRead readLine(std::istream& in, std::string& line, std::size_t& total) {
    line.clear();
    // Reads from the buffer directly, so the end of the input is reported by the return value and
    // not by the stream's state flags. A stream without a buffer counts as empty.
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) {
        return LineRead::End;
    }
    // Tells an empty line from the end of the input. A last line without a newline still counts as
    // a line, while a newline at the very end does not start another.
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (++total > kMaxScriptBytes) {
            return LineRead::TooLarge;
        }
        // Tested before the length, so a line of exactly kMaxLineBytes followed by its newline
        // passes and one more byte is refused. The newline does count towards `total`.
        if (c == '\n') {
            return LineRead::Line;
        }
        if (line.size() == kMaxLineBytes) {
            return LineRead::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
    return any ? LineRead::Line : LineRead::End;
}

}  // namespace

ParsedScript parseScript(std::istream& in) {
    ParsedScript result;
    std::string text;
    std::size_t total = 0;
    // Blank and comment lines are numbered as well, so the number in an error matches what an
    // editor shows.
    for (int number = 1;; ++number) {
        const LineRead read = readLine(in, text, total);
        if (read == LineRead::End) {
            break;
        }
        if (read != LineRead::Line) {
            // On any error the commands read so far are dropped, so a caller cannot play the first
            // half of a bad script.
            result.commands.clear();
            result.error = read == LineRead::TooLong
                               ? "line " + std::to_string(number) + ": longer than " +
                                     std::to_string(kMaxLineBytes) + " bytes"
                               : "the script is larger than " + engine::byteCount(kMaxScriptBytes);
            return result;
        }
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (number == 1 && text.starts_with(kByteOrderMark)) {
            text.erase(0, kByteOrderMark.size());
        }
        // A '#' cuts the line wherever it stands, even inside a word: "wait 2#x" is read as "wait
        // 2".
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        // '\r' is in the set so that an empty line with a Windows line end is skipped too. On
        // other lines the split below drops it as white space.
        if (text.find_first_not_of(" \t\r\v\f") == std::string::npos) {
            continue;
        }
        std::istringstream split(text);
        std::vector<std::string> words;
        for (std::string w; split >> w;) {
            words.push_back(w);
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

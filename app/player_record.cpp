// The record's text form, strict on reading: one bad line makes the whole file unreadable.
#include "app/player_record.h"

#include <array>
#include <charconv>
#include <sstream>
#include <string_view>

namespace carewynd {
namespace {

constexpr std::string_view kHeader = "carewynd-record";
// The reader accepts exactly this number, so raising it makes existing files unreadable unless
// parseRecord learns the older form.
constexpr int kVersion = 1;
// The order matters: level 1 is the first entry. The names are also the words in the stickers
// line, so renaming one makes records that hold the old name unreadable.
constexpr std::array<const char*, 4> kProcedures = {"laser", "eye", "braces", "laparoscopy"};

// from_chars takes a minus sign for an int, hence the test of the first character. `out` may be
// written even on failure ("12x" stores 12), so use it only when the result is true.
bool wholeNumber(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && text[0] != '-' && text[0] != '+' && error == std::errc() &&
           end == text.data() + text.size();
}

bool isProcedure(const std::string& name) {
    for (const char* each : kProcedures) {
        if (name == each) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string procedureOfLevel(int level) {
    return level >= 1 && level <= static_cast<int>(kProcedures.size()) ? kProcedures[level - 1]
                                                                       : "";
}

// The set is walked in sorted order, so equal records give equal text. With eye and laser earned,
// the last line is "stickers eye laser"; with none it is the bare word.
std::string formatRecord(const PlayerRecord& record) {
    std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
    text += "music " + std::to_string(record.musicStep) + "\n";
    text += "voice " + std::to_string(record.voiceStep) + "\n";
    text += "stickers";
    for (const std::string& sticker : record.stickers) {
        text += " " + sticker;
    }
    return text + "\n";
}

// Everything is read into a local record that replaces the caller's only at the end. Missing lines
// keep their defaults: a file with the header alone gives both steps at 4 and no stickers.
bool parseRecord(const std::string& text, PlayerRecord& record, std::string& why) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line)) {
        why = "it is empty";
        return false;
    }
    std::istringstream header(line);
    std::string word, version, extra;
    int number = 0;
    // A third word on the line is refused. The version is read as a word so that "1x" fails here,
    // while a proper number other than 1 gets its own message below.
    if (!(header >> word >> version) || word != kHeader || (header >> extra) ||
        !wholeNumber(version, number)) {
        why = "it does not start with \"" + std::string(kHeader) + " " + std::to_string(kVersion) +
              "\"";
        return false;
    }
    if (number != kVersion) {
        why = "it is version " + version + "; this game reads version " + std::to_string(kVersion);
        return false;
    }
    PlayerRecord read;
    // Slots 0, 1 and 2 stand for music, voice and stickers.
    bool seen[3] = {false, false, false};
    int lineNumber = 1;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream fields(line);
        std::string key;
        if (!(fields >> key)) {
            continue;  // blank lines are harmless
        }
        const std::string where = "line " + std::to_string(lineNumber);
        if (key == "music" || key == "voice") {
            std::string value;
            int step = 0;
            if (!(fields >> value) || (fields >> extra) || !wholeNumber(value, step) || step < 0 ||
                step > kLoudestStep || seen[key == "music" ? 0 : 1]) {
                why = where + ": " + key + " takes one step from 0 to " +
                      std::to_string(kLoudestStep) + ", once";
                return false;
            }
            seen[key == "music" ? 0 : 1] = true;
            (key == "music" ? read.musicStep : read.voiceStep) = step;
        } else if (key == "stickers" && !seen[2]) {
            // A second stickers line fails the branch's condition and falls through to the error
            // below. A name repeated within the line does no harm, as the set keeps one.
            seen[2] = true;
            std::string name;
            while (fields >> name) {
                if (!isProcedure(name)) {
                    // Cut to 40 characters so that a damaged file cannot flood the message.
                    why = where + ": no procedure is called \"" + name.substr(0, 40) + "\"";
                    return false;
                }
                read.stickers.insert(name);
            }
        } else {
            why = where + ": unknown or repeated entry \"" + key.substr(0, 40) + "\"";
            return false;
        }
    }
    record = std::move(read);
    return true;
}

}  // namespace carewynd

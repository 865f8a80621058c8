// Reading the asset manifest: rows of `kind | file | size | look | what | why`.
#include "tools/assetgen/manifest.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

// The result is a view into `s`, valid only while that text lives. Dropping '\r' lets manifests
// with Windows line ends parse alike.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool endsWith(std::string_view s, std::string_view tail) {
    // The size test must come first: with a tail longer than `s` the subtraction would wrap round
    // and substr would throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Succeeds only if the number fills the whole view: "12px", "" and values too big for an int all
// fail. A minus sign is accepted, so callers check the range.
bool parseInt(std::string_view s, int& out) {
    const auto* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// "768x1024" -> 768, 1024; both sides 1..4096.
bool parseSize(std::string_view s, int& width, int& height) {
    // The split is at the first 'x', so "10x20x30" leaves "20x30" for the height, which parseInt
    // refuses.
    const auto x = s.find('x');
    if (x == std::string_view::npos || !parseInt(s.substr(0, x), width) ||
        !parseInt(s.substr(x + 1), height)) {
        return false;
    }
    return width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

// File names become output paths: letters, digits, spaces and "._-" only (the game
// asks for "Background music.mp3"), so no row can reach outside the output folder.
bool plainFileName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == ' ';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The extensions a kind's files may have; particle files come with the textures
// they name.
std::vector<std::string_view> extensionsFor(std::string_view kind) {
    if (kind == "picture") {
        return {".png"};
    }
    if (kind == "sound") {
        return {".mp3"};
    }
    if (kind == "particles") {
        return {".plist", ".png"};
    }
    // An empty list is how parseManifest recognises an unknown kind.
    return {};
}

// Cuts at every bar, so N bars give N + 1 fields, some perhaps empty. Quotes do not protect a bar,
// so no field can contain one.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto bar = line.find('|', start);
        fields.push_back(
            trim(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) {
            return fields;
        }
        start = bar + 1;
    }
}

}  // namespace

// The pointer leads into `rows`: it is good only while the manifest lives and `rows` does not
// change. File names are unique after parseManifest, so the first match is the only one.
const ManifestRow* Manifest::find(std::string_view file) const {
    for (const auto& row : rows) {
        if (row.file == file) {
            return &row;
        }
    }
    return nullptr;
}

// A setting that is present but empty returns "", not the fallback.
std::string Look::get(const std::string& key, const std::string& fallback) const {
    const auto it = settings.find(key);
    return it == settings.end() ? fallback : it->second;
}

double Look::number(const std::string& key, double fallback) const {
    const auto it = settings.find(key);
    if (it == settings.end()) {
        return fallback;
    }
    try {
        // stod reads a leading number and ignores the rest, so "12px" gives 12. Text without a
        // number, or one out of range, throws and ends in the fallback.
        return std::stod(it->second);
    } catch (const std::exception&) {
        return fallback;
    }
}

Manifest parseManifest(std::string_view text) {
    Manifest manifest;
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto line = trim(text.substr(start, end - start));
        // For a last line without a newline this steps past the end of the text, which ends the
        // loop.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // an editor shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only records the message; each caller must `continue` to drop the row. Parsing then goes
        // on, so one pass reports every bad line, with one error apiece.
        const auto fail = [&](const std::string& message) {
            manifest.errors.push_back("line " + std::to_string(lineNumber) + ": " + message);
        };
        const auto fields = splitFields(line);
        if (fields.size() < 5 || fields.size() > 6) {
            fail("expected 5 or 6 fields separated by '|', found " + std::to_string(fields.size()));
            continue;
        }
        ManifestRow row;
        row.kind = fields[0];
        row.file = fields[1];
        row.look = fields[3];
        row.what = fields[4];
        row.why = fields.size() == 6 ? std::string(fields[5]) : std::string();
        row.line = lineNumber;
        const auto extensions = extensionsFor(row.kind);
        if (extensions.empty()) {
            fail("unknown kind '" + row.kind + "' (picture, sound or particles)");
            continue;
        }
        bool extensionOk = false;
        for (const auto extension : extensions) {
            extensionOk = extensionOk || endsWith(row.file, extension);
        }
        if (!plainFileName(row.file) || !extensionOk) {
            fail("'" + row.file + "' is not a plain file name with the extension of a " + row.kind +
                 " file");
            continue;
        }
        // The kind picks the test: a picture needs a valid size, while other kinds need a bare '-'
        // and keep width and height at 0.
        if (row.kind == "picture" ? !parseSize(fields[2], row.width, row.height)
                                  : fields[2] != "-") {
            fail("bad size '" + std::string(fields[2]) +
                 (row.kind == "picture" ? "' (WIDTHxHEIGHT)" : "' (only '-' for this kind)"));
            continue;
        }
        if (row.look.empty()) {
            fail("no look for " + row.file);
            continue;
        }
        // Comes after the other checks, so a rejected row does not reserve its name and a later
        // correct row can still use it. Of two valid rows the first stays.
        if (!seen.insert(row.file).second) {
            fail("second row for " + row.file);
            continue;
        }
        manifest.rows.push_back(std::move(row));
    }
    return manifest;
}

Manifest readManifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Manifest manifest;
        manifest.errors.push_back("cannot read " + path);
        return manifest;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary text is gone once this returns; the rows survive because they hold their own
    // strings, not views.
    return parseManifest(text.str());
}

// Both lambdas advance the shared position `i`. `panel doctor=laser tint="#fee"` gives the recipe
// `panel` and the settings doctor -> laser and tint -> #fee.
Look parseLook(std::string_view look) {
    Look result;
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < look.size() && (look[i] == ' ' || look[i] == '\t')) {
            ++i;
        }
    };
    const auto readWord = [&](bool stopAtEquals) {
        std::string word;
        if (i < look.size() && look[i] == '"') {
            const auto close = look.find('"', i + 1);
            // An unclosed quote runs to the end of the look. Quotes count only at the start of a
            // word and have no escape.
            const auto stop = close == std::string_view::npos ? look.size() : close;
            word = look.substr(i + 1, stop - i - 1);
            i = stop == look.size() ? stop : stop + 1;
            return word;
        }
        while (i < look.size() && look[i] != ' ' && look[i] != '\t' &&
               !(stopAtEquals && look[i] == '=')) {
            word += look[i++];
        }
        return word;
    };
    skipSpaces();
    result.recipe = readWord(false);
    while (true) {
        skipSpaces();
        if (i >= look.size()) {
            return result;
        }
        // Only the key stops at '=', so `a=b=c` sets a to `b=c`. The '=' must touch both sides:
        // `a= b` yields two keys with empty values. Each round consumes at least one character, so
        // the loop ends.
        std::string key = readWord(true);
        std::string value;
        if (i < look.size() && look[i] == '=') {
            ++i;
            value = readWord(false);
        }
        // A repeated key keeps its last value.
        result.settings[key] = value;
    }
}

}  // namespace assetgen

// Decodes every sound the manifest lists, measures it and writes the HTML page.
#include "tools/assetgen/sound/listening_sheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/sound/loudness.h"
#include "tools/assetgen/sound/markup.h"
#include "tools/assetgen/sound/mp3_decode.h"
#include "tools/assetgen/sound/voice.h"
#include "tools/assetgen/sound/voice_text.h"

namespace assetgen {
namespace {

// Turns the manifest's sound rows into a page by passing each through measure() and formatting the
// collected entries twice: as value ranges in summary() and as table rows in
// writeListeningSheet(). A decode failure does not stop the run. Its message travels in `problem`,
// which keeps the entry out of the ranges, marks its row and leaves out its player. The entries
// are gathered before any output because the ranges stand above the table.
struct Entry {
    std::string file;
    std::string kind;  // "male voice", "female voice", "effect", "music"
    std::string text;
    std::string problem;
    double seconds = 0;
    Loudness loudness;
    int words = 0;
    // Stays 0 until a decode has set `seconds`, which also avoids dividing by zero.
    double pace() const { return seconds > 0 ? words / seconds : 0; }
};

// The file name as a relative link: spaces and other bytes outside a plain name are
// percent-encoded.
std::string linkTo(const std::filesystem::path& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path.generic_string()) {
        // The unsigned value matters twice: isalnum is undefined for most negative arguments, and
        // shifting a negative char would index before kHex. A space, 0x20, comes out as %20.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '.' || c == '-' || c == '_') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string number(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

Entry measure(const ManifestRow& row, const std::filesystem::path& assetDir) {
    Entry entry;
    entry.file = row.file;
    const Look look = parseLook(row.look);
    if (look.recipe == "voice") {
        entry.kind = look.get("speaker") == "slt" ? "female voice" : "male voice";
        entry.text = voiceText(row);
        entry.words = countWords(entry.text);
    } else {
        entry.kind = look.recipe == "music" ? "music" : "effect";
        entry.text = row.what;
    }
    Pcm pcm;
    entry.problem = decodeMp3(assetDir / row.file, pcm);
    // After a failed decode `seconds` stays 0 and the loudness keeps its -100 defaults, so check
    // `problem` before treating these as measurements.
    if (entry.problem.empty()) {
        entry.seconds = pcm.seconds();
        entry.loudness = measureLoudness(pcm);
    }
    return entry;
}

struct Range {
    // The limits start crossed, so the first add() replaces both, and a range that received
    // nothing still has low above high, which text() uses to detect it.
    double low = 1e9;
    double high = -1e9;
    void add(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    std::string text(int decimals, const char* unit) const {
        if (low > high) {
            return "none";
        }
        // Values of -18.2 and -17.9 with one decimal give "-18.2 to -17.9 LUFS (spread 0.3)".
        return number(low, decimals) + " to " + number(high, decimals) + " " + unit + " (spread " +
               number(high - low, decimals) + ")";
    }
};

std::string summary(const std::vector<Entry>& entries) {
    Range voices;
    Range effects;
    Range pace;
    Range peaks;
    for (const Entry& e : entries) {
        // The default -100 of an undecoded sound would otherwise stretch the loudness and peak
        // ranges.
        if (!e.problem.empty()) {
            continue;
        }
        peaks.add(e.loudness.truePeakDb);
        // The suffix matches both voice kinds that measure() assigns; effects and music share the
        // other range.
        if (e.kind.ends_with("voice")) {
            voices.add(e.loudness.lufs);
            if (e.words >= kWordsForPace) {
                pace.add(e.pace());
            }
        } else {
            effects.add(e.loudness.lufs);
        }
    }
    std::string out = "<ul>\n";
    out += "<li>Voices: " + voices.text(1, "LUFS") + "</li>\n";
    out += "<li>Effects and music: " + effects.text(1, "LUFS") + "</li>\n";
    out += "<li>True peaks: " + peaks.text(1, "dBTP") + "</li>\n";
    // Short praise ("Wow!") has no pace to speak of.
    out += "<li>Pace of sentences of " + std::to_string(kWordsForPace) +
           " words or more: " + pace.text(2, "words a second") + "</li>\n";
    return out + "</ul>\n";
}

}  // namespace

bool writeListeningSheet(const std::filesystem::path& manifest,
                         const std::filesystem::path& assetDir, const std::filesystem::path& out) {
    const Manifest rows = readManifest(manifest);
    std::vector<Entry> entries;
    for (const auto& row : rows.rows) {
        if (row.kind == "sound") {
            entries.push_back(measure(row, assetDir));
        }
    }
    std::error_code error;
    // Links are made relative to the page's own folder: assets in build/assets and a page at
    // build/sheet.html give "assets/...". The error_code overload does not throw on a filesystem
    // error; the links then use `assetDir` as it was passed.
    const auto folder = std::filesystem::relative(assetDir, out.parent_path(), error);
    std::ofstream page(out, std::ios::binary);
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
            "<title>Carewynd listening sheet</title>\n<style>\n"
            "body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
            "td,th{border:1px solid #ccc;padding:4px 8px;vertical-align:top}"
            "td.n{text-align:right;white-space:nowrap}tr.bad td{background:#fdd}"
            "audio{height:28px}\n</style></head><body>\n<h1>Carewynd listening sheet</h1>\n"
         << summary(entries)
         << "<table>\n<tr><th>File</th><th>Kind</th><th>Text</th><th>Length (s)</th>"
            "<th>Loudness (LUFS)</th><th>True peak (dBTP)</th><th>Words a second</th>"
            "<th>Play</th></tr>\n";
    for (const Entry& e : entries) {
        const bool bad = !e.problem.empty();
        // The kind needs no escaping because measure() picks it from fixed strings. The problem is
        // joined to the text before escaping, since it can contain a file name.
        page << (bad ? "<tr class=\"bad\">" : "<tr>") << "<td>" << escapeMarkup(e.file)
             << "</td><td>" << e.kind << "</td><td>"
             << escapeMarkup(bad ? e.text + " (" + e.problem + ")" : e.text)
             << "</td><td class=\"n\">" << number(e.seconds, 2) << "</td><td class=\"n\">"
             << number(e.loudness.lufs, 1) << "</td><td class=\"n\">"
             << number(e.loudness.truePeakDb, 1) << "</td><td class=\"n\">"
             << (e.words > 0 ? number(e.pace(), 2) : "") << "</td><td>";
        if (!bad) {
            page << "<audio controls preload=\"none\" src=\""
                 << escapeMarkup(linkTo((error ? assetDir : folder) / e.file)) << "\"></audio>";
        }
        page << "</td></tr>\n";
    }
    page << "</table>\n</body></html>\n";
    // A failed open also ends up here as false, because the stream stays in its failed state.
    // Sounds that did not decode have no effect on the result.
    return page.good();
}

}  // namespace assetgen

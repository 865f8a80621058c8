// The checks read the trace as a player hears and sees the game: which scene runs, what
// the music channel plays, which effects are still looping.
#include "tests/support/leave_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace carewynd::testing {
namespace {

// Plans and judges runs in which a player quits a procedure midway and enters it again. sweepTries
// picks hand-over frames from a reference trace, scriptOf and commandOf turn a try into an input
// script and a command line, and parseTrace and checkLeaving read what that run printed. Judging
// goes by event text and line order, so the strings here must match the trace word for word. Scans
// that stop at the first later frame rely on trace lines being in time order. Nothing is kept
// between calls but two constant tables, built on first use.
constexpr const char* kSelection = "Level_screen";
constexpr const char* kMenuMusic = "music play Background music.mp3 loop";
constexpr int kLongestLead = 30;  // frames before an event that are tried

struct Procedure {
    const char* button;      // the selection's button, as a script tap
    const char* firstScene;  // where that button leads
};

// Keyed by autoplay name. A name that is not in the table makes the at() calls in scriptOf and
// checkLeaving throw std::out_of_range.
const std::map<std::string, Procedure>& procedures() {
    static const std::map<std::string, Procedure> table = {
        {"laser", {"tap 581 228", "LaserHairTrans"}},
        {"eye", {"tap 222 228", "Starting_instructionView"}},
        {"braces", {"tap 216 624", "Starting_instructionView"}},
        {"laparoscopy", {"tap 580 624", "Starting_instructionView"}},
    };
    return table;
}

// Scenes that sweepTries leaves both by Back and by the settings button; a scene not listed here
// gets no settings try.
const std::set<std::string>& procedureScenes() {
    static const std::set<std::string> names = {
        "LaserHairTrans",          "LaparoscopicGallbladderView",
        "LaparoscopicView2",       "LaparoscopicView3",
        "EyeOperationView",        "EyeOperationView2",
        "ToothBracesView",         "ToothBracesView2",
        "Starting_instructionView"};
    return names;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The word after a prefix ("effect play F H loop" -> F H loop).
std::string after(const std::string& text, const std::string& prefix) {
    // The caller must have checked the prefix first: substr throws when the text is shorter than
    // it.
    return text.substr(prefix.size());
}

// The last gate event up to and including the frame decides; with none so far the gate counts as
// open.
bool gateOpenAfter(const std::vector<TraceLine>& trace, int frame) {
    bool open = true;
    for (const TraceLine& line : trace) {
        if (line.frame > frame) {
            break;
        }
        if (line.event == "gate on" || line.event == "gate off") {
            open = line.event == "gate on";
        }
    }
    return open;
}

// Matches the whole event, not a prefix, and returns an index into the full run, so one result can
// be the start of the next search.
std::optional<std::size_t> findFrom(const std::vector<TraceLine>& run, std::size_t from,
                                    const std::string& event) {
    for (std::size_t i = from; i < run.size(); ++i) {
        if (run[i].event == event) {
            return i;
        }
    }
    return std::nullopt;
}

// Loops started before `end` and not stopped by then, by file name.
std::vector<std::string> loopsPlaying(const std::vector<TraceLine>& run, std::size_t end) {
    std::map<std::string, std::string> playing;  // handle -> file
    for (std::size_t i = 0; i < end; ++i) {
        const std::string& e = run[i].event;
        if (startsWith(e, "effect play ") && e.size() > 5 && e.ends_with(" loop")) {
            const std::string rest = after(e, "effect play ");
            // Cuts the five characters of " loop". The split that follows is at the last space
            // because a file name may hold spaces: "bottle shake.mp3 7 loop" gives the file
            // "bottle shake.mp3" and the handle "7".
            const std::string fileAndHandle = rest.substr(0, rest.size() - 5);
            const auto space = fileAndHandle.rfind(' ');
            playing[fileAndHandle.substr(space + 1)] = fileAndHandle.substr(0, space);
        } else if (startsWith(e, "effect stop ")) {
            // A stop names only the handle, hence the map's key: two loops of one file stay apart.
            playing.erase(after(e, "effect stop "));
        } else if (e == "effect stopall") {
            playing.clear();
        }
    }
    std::vector<std::string> files;
    for (const auto& [handle, file] : playing) {
        files.push_back(file);
    }
    return files;
}

}  // namespace

std::vector<TraceLine> parseTrace(const std::vector<std::string>& lines) {
    std::vector<TraceLine> trace;
    for (const std::string& line : lines) {
        const auto space = line.find(' ');
        if (space == std::string::npos || line.empty() || line[0] < '0' || line[0] > '9') {
            continue;  // not a trace line (a warning, the autoplay's report)
        }
        const double seconds = std::strtod(line.c_str(), nullptr);
        // Rounded, not truncated, since a printed time is seldom an exact multiple of 1/60: 0.033
        // s is 1.98 frames and must become 2.
        trace.push_back({static_cast<int>(std::lround(seconds * 60)), line.substr(space + 1)});
    }
    return trace;
}

std::string scriptOf(const LeaveTry& attempt) {
    return attempt.wayOut + "\nwait 1.5\n" + procedures().at(attempt.procedure).button +
           "\nwait 1\n";
}

std::vector<std::string> commandOf(const LeaveTry& attempt, const std::string& carewynd,
                                   const std::string& assets, const std::string& script) {
    char until[32];
    // Six decimals are fine enough to hit the frame: 100 becomes "1.666667", which times 60 is
    // 100.00002.
    std::snprintf(until, sizeof until, "%.6f", attempt.frame / 60.0);
    return {carewynd,  "--headless", "--replay", attempt.procedure, "--until", until,
            "--input", script,       "--trace",  "--assets",        assets};
}

std::string checkLeaving(const std::vector<TraceLine>& run, const LeaveTry& attempt) {
    const Procedure& procedure = procedures().at(attempt.procedure);
    std::size_t start = 0;
    // Lines of the hand-over frame itself are skipped too, as part of the replay.
    while (start < run.size() && run[start].frame <= attempt.frame) {
        ++start;
    }
    const auto left = findFrom(run, start, std::string("scene create ") + kSelection);
    if (!left) {
        return "the way out did nothing";
    }
    const auto selection = findFrom(run, *left, std::string("scene run ") + kSelection);
    // Searched from the leaving onwards, so the same scene created during the replay is not taken
    // for the new choice.
    const auto choice = findFrom(run, *left, std::string("scene create ") + procedure.firstScene);
    // Between leaving and the new choice only the selection may be created. Another scene, such as
    // one the left scene still had pending, is reported here, ahead of the less specific failures
    // below. Without a choice the scan runs to the end of the trace.
    for (std::size_t i = *left + 1; i < run.size() && (!choice || i < *choice); ++i) {
        const std::string& e = run[i].event;
        if (startsWith(e, "scene create ") && e != std::string("scene create ") + kSelection) {
            return "the scene left asked for " + after(e, "scene create ");
        }
    }
    if (!selection) {
        return "the selection never ran";
    }
    // A first scene created before the selection ran cannot come from a tap on it. From here on
    // both indexes are known to be set.
    if (!choice || *choice < *selection) {
        return "the selection did not take the tap (input gate " +
               std::string(gateOpenAfter(run, run.back().frame) ? "on" : "off") + ")";
    }
    if (!findFrom(run, *choice, std::string("scene run ") + procedure.firstScene)) {
        return std::string("never reached ") + procedure.firstScene;
    }
    std::string music;
    for (std::size_t i = *left + 1; i < *choice; ++i) {
        const std::string& e = run[i].event;
        if (startsWith(e, "music play ") && e != kMenuMusic) {
            return "voice after leaving: " + after(e, "music play ");
        }
        // The space after each name ends it, so a longer file name that begins alike is not let
        // through.
        if (startsWith(e, "effect play ") && !startsWith(e, "effect play click.mp3 ") &&
            !startsWith(e, "effect play lvl_select-surgery.mp3 ")) {
            return "effect after leaving: " + after(e, "effect play ");
        }
    }
    // Starts at the run's first line, because menu music that began before the leaving may simply
    // play on. The last play or stop wins, so menu music that is stopped again fails.
    for (std::size_t i = 0; i < *choice; ++i) {
        if (startsWith(run[i].event, "music play ") || run[i].event == "music stop") {
            music = run[i].event;
        }
    }
    if (music != kMenuMusic) {
        return "no menu music on the selection (last: " + music + ")";
    }
    // Loops begun during the replay count as well, if nothing stopped them before the choice.
    if (const auto loops = loopsPlaying(run, *choice); !loops.empty()) {
        return "still looping on the selection: " + loops.front();
    }
    return "";
}

// A scene that is created but not yet running does not count; the one before it still takes the
// input. Empty when no scene has run by the frame, which sweepTries then treats as having no way
// out.
std::string sceneTakingInput(const std::vector<TraceLine>& reference, int frame) {
    std::string scene;
    for (const TraceLine& line : reference) {
        if (line.frame > frame) {
            break;
        }
        if (startsWith(line.event, "scene run ")) {
            scene = after(line.event, "scene run ");
        }
    }
    return scene;
}

std::vector<LeaveTry> sweepTries(const std::vector<TraceLine>& reference,
                                 const std::string& procedure) {
    // A set, so overlapping leads give each frame once and in order: events at frames 100 and 110
    // yield 70 to 109, 40 frames instead of 60.
    std::set<int> frames;
    for (const TraceLine& line : reference) {
        const bool voice = startsWith(line.event, "music play ") && line.event.ends_with(" once");
        if (line.event == "gate off" || voice || startsWith(line.event, "scene create ")) {
            for (int lead = 1; lead <= kLongestLead; ++lead) {
                frames.insert(line.frame - lead);
            }
        }
    }
    std::vector<LeaveTry> tries;
    for (const int frame : frames) {
        const std::string scene = sceneTakingInput(reference, frame);
        // Leads of an early event can fall before the start: an event at frame 10 gives -20 to 9,
        // of which 1 to 9 remain.
        if (frame <= 0 || !gateOpenAfter(reference, frame)) {
            continue;
        }
        const bool hasPanel = procedureScenes().count(scene) != 0;
        if (hasPanel || scene == "WellDonePopUpView") {
            tries.push_back({procedure, frame, kBack});
        }
        if (hasPanel) {
            tries.push_back({procedure, frame, kSettings});
        }
    }
    return tries;
}

}  // namespace carewynd::testing

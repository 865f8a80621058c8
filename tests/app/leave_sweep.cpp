// The leaving sweep: for each procedure, replays its recorded autoplay once for reference,
// then up to many moments (every gate-off, voice-over and scene change, minus 1 to
// 30 frames) and leaves there by Back or the settings button, checking every run's trace.
//
//   leave_sweep CAREWYND ASSETS [--every N] [--jobs J] [--only GROUP] [PROCEDURE...]
//
// --every N tries one moment in N (spread over the whole list); the default, 1, tries
// them all. --only keeps the moments of one group: a procedure's own scenes, or
// "introduction" (the patient introduction before it). Exits 1 when a run fails, naming
// the moment and what went wrong.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/leave_check.h"

namespace {

namespace fs = std::filesystem;
using namespace carewynd::testing;

struct Settings {
    std::string carewynd, assets;
    int every = 1;
    int jobs = 2;
    std::string only;  // a group, or empty for all
    std::vector<std::string> procedures;
};

bool parse(int argc, char** argv, Settings& s) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--every" || arg == "--jobs") && i + 1 < argc) {
            (arg == "--every" ? s.every : s.jobs) = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--only" && i + 1 < argc) {
            s.only = argv[++i];
        } else {
            rest.push_back(arg);
        }
    }
    if (rest.size() < 2) {
        return false;
    }
    s.carewynd = rest[0];
    s.assets = rest[1];
    s.procedures.assign(rest.begin() + 2, rest.end());
    if (s.procedures.empty()) {
        s.procedures = {"laser", "eye", "braces", "laparoscopy"};
    }
    return true;
}

// The whole recorded autoplay's trace (empty when the replay does not end on the well-done
// screen), with three seconds of the well-done screen after it.
std::vector<TraceLine> referenceTrace(const Settings& s, const std::string& procedure,
                                      const fs::path& folder) {
    const fs::path trace = folder / (procedure + "-reference");
    std::vector<std::string> args = {s.carewynd, "--headless", "--replay", procedure,
                                     "--trace",  "--assets",   s.assets};
    if (waitForChild(startChild(args, {"", "", trace.string()})) != 0) {
        return {};
    }
    const std::vector<TraceLine> whole = parseTrace(readLines(trace.string()));
    if (whole.empty()) {
        return {};
    }
    const fs::path empty = folder / "empty-script";
    std::ofstream{empty};
    args.insert(args.end(), {"--until", std::to_string(whole.back().frame / 60.0 + 3), "--input",
                             empty.string()});
    waitForChild(startChild(args, {"", "", trace.string()}));
    return parseTrace(readLines(trace.string()));
}

// The moments of a procedure's own scenes, or of the patient introduction before them.
std::string groupOf(const std::vector<TraceLine>& reference, const LeaveTry& attempt) {
    return sceneTakingInput(reference, attempt.frame) == "Starting_instructionView"
               ? "introduction"
               : attempt.procedure;
}

struct Running {
    pid_t pid;
    LeaveTry attempt;
    fs::path trace;
};

struct Tally {
    int tries = 0;
    int failures = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: leave_sweep CAREWYND ASSETS [--every N] [--jobs J] [--only GROUP] "
                     "[PROCEDURE...]\n");
        return 2;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("carewynd-leave-sweep-" + std::to_string(getpid()));
    fs::create_directories(folder);

    std::deque<LeaveTry> queue;
    std::map<std::string, std::vector<TraceLine>> references;
    std::map<std::string, Tally> tallies;  // by group: a procedure, or "introduction"
    int failed = 0;
    for (const std::string& procedure : settings.procedures) {
        references[procedure] = referenceTrace(settings, procedure, folder);
        if (references[procedure].empty()) {
            std::printf("%s: the recorded autoplay did not reach the well-done screen\n",
                        procedure.c_str());
            ++failed;
            continue;
        }
        std::vector<LeaveTry> tries = sweepTries(references[procedure], procedure);
        if (!settings.only.empty()) {
            std::erase_if(tries, [&](const LeaveTry& attempt) {
                return groupOf(references[procedure], attempt) != settings.only;
            });
        }
        for (std::size_t i = 0; i < tries.size(); ++i) {
            if (i % static_cast<std::size_t>(settings.every) == 0) {
                queue.push_back(tries[i]);
            }
        }
    }

    std::vector<Running> running;
    int serial = 0;
    auto finish = [&](const Running& run) {
        const int status = waitForChild(run.pid);
        const std::string scene =
            sceneTakingInput(references[run.attempt.procedure], run.attempt.frame);
        Tally& tally = tallies[groupOf(references[run.attempt.procedure], run.attempt)];
        ++tally.tries;
        std::string fault =
            status == 0 ? checkLeaving(parseTrace(readLines(run.trace.string())), run.attempt)
                        : "carewynd exited with " + std::to_string(status);
        if (!fault.empty()) {
            ++tally.failures;
            ++failed;
            std::printf("FAIL %s --until %.6f, %s in %s: %s\n", run.attempt.procedure.c_str(),
                        run.attempt.frame / 60.0, run.attempt.wayOut == kBack ? "Back" : "settings",
                        scene.c_str(), fault.c_str());
        }
        fs::remove(run.trace);
        fs::remove(run.trace.string() + ".script");
    };
    while (!queue.empty() || !running.empty()) {
        while (!queue.empty() && static_cast<int>(running.size()) < settings.jobs) {
            const LeaveTry attempt = queue.front();
            queue.pop_front();
            const fs::path trace = folder / ("run-" + std::to_string(serial++));
            const std::string script = trace.string() + ".script";
            std::ofstream(script) << scriptOf(attempt);
            const auto args = commandOf(attempt, settings.carewynd, settings.assets, script);
            running.push_back({startChild(args, {"", "", trace.string()}), attempt, trace});
        }
        finish(running.front());
        running.erase(running.begin());
    }

    for (const auto& [group, tally] : tallies) {
        std::printf("%s: %d moments tried, %d failed\n", group.c_str(), tally.tries,
                    tally.failures);
    }
    fs::remove_all(folder);
    return failed == 0 ? 0 : 1;
}

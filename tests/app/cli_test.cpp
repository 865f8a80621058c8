// Drives the real `carewynd --headless` executable with scripts and reads its standard
// output (the engine log) and standard error (the --trace lines).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended the process
    std::vector<std::string> out;
    std::vector<std::string> err;
};

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("carewynd-cli-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs carewynd --headless with the script in a file (also given as standard input,
    // for "--input -") and the generated assets, plus the extra arguments.
    Outcome carewynd(const std::string& script, std::vector<std::string> extra = {},
                     const std::string& input = "") {
        const fs::path scriptFile = folder_ / "script.txt";
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {CAREWYND_EXECUTABLE,
                                         "--headless",
                                         "--trace",
                                         "--assets",
                                         CAREWYND_ASSET_DIR,
                                         "--input",
                                         input.empty() ? scriptFile.string() : input};
        args.insert(args.end(), extra.begin(), extra.end());
        const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
        Outcome result;
        const pid_t pid =
            carewynd::testing::startChild(args, {scriptFile.string(), out.string(), err.string()});
        if (pid < 0) {
            ADD_FAILURE() << "cannot start " << CAREWYND_EXECUTABLE;
            return result;
        }
        result.status = carewynd::testing::waitForChild(pid);
        result.out = carewynd::testing::readLines(out.string());
        result.err = carewynd::testing::readLines(err.string());
        return result;
    }

    fs::path folder_;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += "  " + line + "\n";
    }
    return text;
}

std::string timeText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// The wanted lines appear in the trace in this order (others may come between them).
::testing::AssertionResult inOrder(const std::vector<std::string>& trace,
                                   const std::vector<std::string>& wanted) {
    auto at = trace.begin();
    for (const auto& line : wanted) {
        at = std::find(at, trace.end(), line);
        if (at == trace.end()) {
            return ::testing::AssertionFailure()
                   << "missing, or out of order: \"" << line << "\" in the trace:\n"
                   << joined(trace);
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The time of the first trace line whose event starts with `event`; negative when none.
double timeOf(const std::vector<std::string>& trace, const std::string& event) {
    for (const auto& line : trace) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, event.size(), event) == 0) {
            return std::stod(line.substr(0, space));
        }
    }
    return -1;
}

bool isNumber(const std::string& word, bool whole) {
    const std::size_t digits = std::count_if(word.begin(), word.end(),
                                             [](unsigned char c) { return std::isdigit(c) != 0; });
    const std::size_t dots = std::count(word.begin(), word.end(), '.');
    return digits > 0 && digits + dots == word.size() && dots <= (whole ? 0u : 1u);
}

// "SECONDS EVENT": the game time with three decimals, then one of the trace's events.
bool isTraceLine(const std::string& line) {
    std::istringstream split(line);
    std::vector<std::string> w;
    for (std::string word; split >> word;) {
        w.push_back(word);
    }
    const auto dot = w.empty() ? std::string::npos : w[0].find('.');
    if (dot == std::string::npos || w[0].size() - dot != 4 || !isNumber(w[0], false) ||
        w.size() < 2) {
        return false;
    }
    const std::string& kind = w[1];
    const std::string& last = w.back();
    const std::size_t n = w.size();
    if (kind == "scene") {
        return n == 4 && (w[2] == "create" || w[2] == "run" || w[2] == "destroy");
    }
    if (kind == "music") {
        return (n == 3 && (w[2] == "stop" || w[2] == "pause" || w[2] == "resume")) ||
               (n == 4 && w[2] == "volume" && isNumber(last, false)) ||
               (n >= 5 && w[2] == "play" && (last == "loop" || last == "once"));
    }
    if (kind == "effect") {
        return (n == 3 && (w[2] == "stopall" || w[2] == "pauseall" || w[2] == "resumeall")) ||
               (n == 4 && w[2] == "stop" && isNumber(last, true)) ||
               (n >= 5 && w[2] == "play" &&
                (isNumber(last, true) || (last == "loop" && isNumber(w[n - 2], true))));
    }
    return (kind == "host" && n == 4) || (kind == "url" && n == 3) ||
           (kind == "gate" && n == 3 && (last == "on" || last == "off"));
}

// The play button slides in to (584, 608) and is in place after 0.9 s.
const char* const kTapPlay = "wait 1.5\ntap 584 608\nwait 1.5\n";

TEST_F(Cli, TappingPlayOnTheTitleFadesToTheSelectionAndTracesEveryEvent) {
    const Outcome run = carewynd(kTapPlay);
    ASSERT_EQ(run.status, 0) << joined(run.err);
    EXPECT_EQ(run.out,
              (std::vector<std::string>{"ScreenSizeW:768.000000", "ScreenSizeH:1024.000000",
                                        "Vec2(POSX*584,POSY*608)"}));
    for (const auto& line : run.err) {
        EXPECT_TRUE(isTraceLine(line)) << "not a trace line: " << line;
    }
    EXPECT_TRUE(inOrder(run.err, {
                                     "0.000 music play Background music.mp3 loop",
                                     "0.000 music volume 0.3",
                                     "0.000 scene create MainScreen",
                                     "0.000 host AppActivity cacheInterstitial",
                                     "0.000 gate on",
                                     "0.000 scene run MainScreen",
                                 }));

    // The tap lifts one frame after it went down, right after the 1.5 s wait.
    const double tap = timeOf(run.err, "effect play play_btn_click.mp3 ");
    EXPECT_NEAR(tap, 1.5 + 2.0 / 60, 0.001) << joined(run.err);
    const std::string atTap = timeText(tap) + " ", afterFade = timeText(tap + 0.5) + " ";
    EXPECT_TRUE(inOrder(run.err, {
                                     atTap + "scene create Level_screen",
                                     atTap + "music play Background music.mp3 loop",
                                     atTap + "host AppActivity showInterstitial",
                                     afterFade + "scene destroy MainScreen",
                                     afterFade + "scene run Level_screen",
                                 }));
}

TEST_F(Cli, OtherScreenSizesAreLoggedAndTapsReachTheSameDesignPoint) {
    for (const char* screen : {"600x600", "333x777", "1536x2048"}) {
        const Outcome run = carewynd(kTapPlay, {"--screen", screen});
        ASSERT_EQ(run.status, 0) << screen << "\n" << joined(run.err);
        const std::string size = screen;
        const std::string width = size.substr(0, size.find('x'));
        const std::string height = size.substr(size.find('x') + 1);
        EXPECT_EQ(run.out, (std::vector<std::string>{"ScreenSizeW:" + width + ".000000",
                                                     "ScreenSizeH:" + height + ".000000",
                                                     "Vec2(POSX*584,POSY*608)"}))
            << screen;
        EXPECT_GT(timeOf(run.err, "scene run Level_screen"), 0) << screen << "\n"
                                                                << joined(run.err);
    }
}

TEST_F(Cli, BackOnTheTitleEndsTheGameAndTheRestOfTheScriptIsSkipped) {
    // Read from standard input this time.
    const Outcome run = carewynd("wait 0.5\nkey back\nwait 3\ntap 584 608\nwait 1\n", {}, "-");
    ASSERT_EQ(run.status, 0) << joined(run.err);
    EXPECT_EQ(run.out,
              (std::vector<std::string>{"ScreenSizeW:768.000000", "ScreenSizeH:1024.000000"}));
    EXPECT_NEAR(timeOf(run.err, "effect stopall"), 0.5 + 1.0 / 60, 0.001) << joined(run.err);
    EXPECT_LT(timeOf(run.err, "scene create Level_screen"), 0) << joined(run.err);
    ASSERT_FALSE(run.err.empty());
    EXPECT_LT(std::stod(run.err.back()), 1.0) << "the game went on after it ended:\n"
                                              << joined(run.err);
}

TEST_F(Cli, ABadScriptLineFailsWithItsNumberAndWhy) {
    const struct {
        const char* script;
        const char* where;  // "line N: "
        const char* names;  // a word the reason must name
    } cases[] = {
        {"wait 1\ntap 10\n", "line 2: ", "tap"},
        {"# a comment, then a blank line\n\nwait soon\n", "line 3: ", "soon"},
        {"wait 1\nwait 1\nfly 1 2\n", "line 3: ", "fly"},
        {"screenshot ../outside\n", "line 1: ", "screenshot"},
        // Nothing of a script runs when one of its lines is bad, not even the lines before.
        {"wait 1.5\ntap 584 608\nwait\n", "line 3: ", "wait"},
    };
    for (const auto& c : cases) {
        const Outcome run = carewynd(c.script);
        EXPECT_NE(run.status, 0) << c.script;
        const std::string err = joined(run.err);
        const auto where = err.find(c.where);
        ASSERT_NE(where, std::string::npos) << c.script << "\n" << err;
        EXPECT_NE(err.find(c.names, where), std::string::npos) << c.script << "\n" << err;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), "Vec2(POSX*584,POSY*608)"), 0)
            << c.script;
    }
}

TEST_F(Cli, AScriptThatCannotBeReadFailsAndSaysWhich) {
    const Outcome run = carewynd("", {}, (folder_ / "no-such-script.txt").string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(joined(run.err).find("no-such-script.txt"), std::string::npos) << joined(run.err);
}

TEST_F(Cli, AnAutoplayHandsOverToTheScriptAtTheUntilTime) {
    const Outcome run = carewynd("key back\nwait 1\n", {"--autoplay", "laser", "--until", "20"});
    ASSERT_EQ(run.status, 0) << joined(run.err);
    // The laser scene is playing at 20 s; Back goes in the first frame after.
    EXPECT_GT(timeOf(run.err, "scene run LaserHairTrans"), 0) << joined(run.err);
    EXPECT_TRUE(
        inOrder(run.err, {"20.017 effect stopall", "20.017 scene create Level_screen",
                          "20.517 scene destroy LaserHairTrans", "20.517 scene run Level_screen"}));
}

TEST_F(Cli, AnUntilTimeIsRefusedWithoutAnAutoplayOrWithABadValue) {
    const std::vector<std::vector<std::string>> refused = {
        {"--until", "20"},
        {"--autoplay", "laser"},  // a script with an autoplay needs to know when
        {"--autoplay", "laser", "--until", "soon"},
        {"--autoplay", "laser", "--until", "-1"},
    };
    for (const auto& extra : refused) {
        const Outcome run = carewynd("key back\n", extra);
        EXPECT_EQ(run.status, 2) << extra.back();
        EXPECT_NE(joined(run.err).find("--until"), std::string::npos) << joined(run.err);
        EXPECT_EQ(run.out, std::vector<std::string>{}) << extra.back();
    }
}

}  // namespace

// Drives the real `carewynd --headless` executable with scripts and reads its standard
// output (the engine log) and standard error (the --trace lines).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What one finished run left behind. The status stays -1 when the process could not be started, a
// value no real exit gives, so tests that expect 0, 1 or 2 all fail then.
struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended the process
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// A file that cannot be opened gives an empty list, the same as an empty file. A last line without
// a newline still counts as a line.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Gives each test a scratch folder and two ways to run the game: spawn() with exact arguments, and
// carewynd() for the usual headless, traced run of a script. GoogleTest builds a new fixture
// object for every test, so a changed limit_ or fileBlocks_ does not reach the next one.
class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep test processes that run side by side
        // out of each other's folders.
        folder_ = fs::temp_directory_path() /
                  ("carewynd-cli-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    // remove_all deletes symbolic links themselves and not what they point to, so the generated
    // assets linked by assetsWith() survive the clean-up.
    void TearDown() override { fs::remove_all(folder_); }

    // Runs carewynd with exactly these arguments in this process's environment changed by
    // `env`: "NAME=VALUE" sets a variable, a plain "NAME" removes it. Standard input reads
    // `stdinFile`.
    Outcome spawn(std::vector<std::string> args, const std::vector<std::string>& env = {},
                  const fs::path& stdinFile = "/dev/null") {
        args.insert(args.begin(), CAREWYND_EXECUTABLE);
        // With a limit set, the shell becomes the program and the game's path turns into its $0,
        // the arguments into "$@". exec keeps the process id, the limit and the ignored signal, so
        // the wait below still watches the game itself. The limit also covers the captured output,
        // since that goes to files too.
        if (fileBlocks_ > 0) {
            // The shell's limit on file sizes, with the signal past it ignored: a write past
            // it fails as on a full disk.
            args.insert(args.begin(), {"/bin/sh", "-c",
                                       "trap '' XFSZ; ulimit -f " + std::to_string(fileBlocks_) +
                                           "; exec \"$0\" \"$@\""});
        }
        // argv holds pointers into the strings of args, so args must not change from here until
        // the process is started. The null entry ends the list, as posix_spawn requires.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // A plain "NAME" has no '=', so find gives npos and substr returns the whole text. That
        // lets removals and settings be compared by name alike.
        auto nameOf = [](const std::string& variable) {
            return variable.substr(0, variable.find('='));
        };
        // First the inherited variables that env does not mention, then the settings from env.
        // With {"DISPLAY", "SDL_AUDIODRIVER=dummy"} both inherited values are dropped and only the
        // second gets a new one. Dropping the old value first avoids two entries of the same name.
        std::vector<std::string> variables;
        for (char** each = environ; *each != nullptr; ++each) {
            const std::string variable = *each;
            if (std::none_of(env.begin(), env.end(), [&](const std::string& change) {
                    return nameOf(change) == nameOf(variable);
                })) {
                variables.push_back(variable);
            }
        }
        std::copy_if(
            env.begin(), env.end(), std::back_inserter(variables),
            [](const std::string& change) { return change.find('=') != std::string::npos; });
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);

        // Output goes to files rather than pipes: the loop below only waits and reads nothing, so
        // a long trace would fill a pipe and block the game. Each run truncates both files, which
        // is why their lines are copied into the Outcome before returning.
        const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, stdinFile.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        // The path is used as given, with no search of PATH. The error comes back as the return
        // value, not in errno.
        const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        Outcome result;
        if (error != 0) {
            ADD_FAILURE() << "cannot start " << CAREWYND_EXECUTABLE << ": " << error;
            return result;
        }
        // A run that hangs fails its test instead of holding up the suite.
        int status = 0;
        // waitpid with WNOHANG returns 0 while the process is still running, so the loop polls
        // every 5 ms until it ends or the deadline passes. After the kill, a blocking waitpid
        // collects the process, so no zombie is left and status holds the signal.
        const auto deadline = std::chrono::steady_clock::now() + limit_;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "carewynd did not end within " << limit_.count() << " s";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // An exit with 2 gives 2; a run killed at the deadline by SIGKILL, signal 9, gives 137.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = linesOf(out);
        result.err = linesOf(err);
        return result;
    }

    // Runs carewynd --headless with the script in a file (also given as standard input,
    // for "--input -") and the generated assets, plus the extra arguments.
    Outcome carewynd(const std::string& script, const std::vector<std::string>& extra = {},
                     const std::string& input = "", const std::vector<std::string>& env = {}) {
        // The script file serves twice: it is named after --input when `input` is empty, and it is
        // standard input in every case, so passing "-" reads the same script the other way. Any
        // other `input` is handed on as it stands.
        const fs::path scriptFile = folder_ / "script.txt";
        // The unnamed stream is closed at the end of this statement, so the whole script is on
        // disk before the game starts.
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {"--headless", "--trace",
                                         "--assets",   CAREWYND_ASSET_DIR,
                                         "--input",    input.empty() ? scriptFile.string() : input};
        // The extra arguments come last, so a test can end the command line with an option that
        // lacks its value.
        args.insert(args.end(), extra.begin(), extra.end());
        return spawn(args, env, scriptFile);
    }

    fs::path folder_;
    // How long one run may take.
    std::chrono::seconds limit_{300};
    // When above 0, the largest file a run may write, in the shell's blocks.
    int fileBlocks_ = 0;
};

// Used both for failure messages and for searching all of the output at once. Every line gets two
// spaces before it and a newline after it, so a text that runs over two lines is not found.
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
    // Each wanted line must equal a trace line exactly, time included. The search resumes after
    // the last match, so a line wanted twice has to appear twice.
    auto at = trace.begin();
    for (const auto& line : wanted) {
        at = std::find(at, trace.end(), line);
        if (at == trace.end()) {
            return ::testing::AssertionFailure()
                   << "missing, or out of order: \"" << line << "\" in the trace:\n"
                   << joined(trace);
        }
        // Steps past the match; otherwise a repeated wanted line would be satisfied by the same
        // trace line again.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The time of the first trace line whose event starts with `event`; negative when none.
double timeOf(const std::vector<std::string>& trace, const std::string& event) {
    // The text after the first space is compared only over the length of `event`, so "effect play
    // play_btn_click.mp3 " matches whatever sound number follows. Tests use the negative result as
    // "did not happen", so `> 0` proves an event and `< 0` its absence.
    for (const auto& line : trace) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, event.size(), event) == 0) {
            return std::stod(line.substr(0, space));
        }
    }
    return -1;
}

// Digits and dots must make up the whole word, so signs, exponents and letters fail. "0.3" passes
// only when `whole` is false, and "." fails for want of a digit.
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
    // From the dot on there must be four characters, the dot and three decimals: "1.533" has 5
    // characters with its dot at 1, and 5 - 1 is 4. The test for npos comes first because the
    // subtraction means nothing without a dot.
    const auto dot = w.empty() ? std::string::npos : w[0].find('.');
    if (dot == std::string::npos || w[0].size() - dot != 4 || !isNumber(w[0], false) ||
        w.size() < 2) {
        return false;
    }
    const std::string& kind = w[1];
    // The line is split at spaces, so a file name with a space in it counts as several words. That
    // is why the play events are checked from the last word back and ask for at least five words:
    // "0.000 music play Background music.mp3 loop" has six.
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
    // A started effect ends in its sound number, or in the number and then "loop"; a stopped one
    // names the number alone.
    if (kind == "effect") {
        return (n == 3 && (w[2] == "stopall" || w[2] == "pauseall" || w[2] == "resumeall")) ||
               (n == 4 && w[2] == "stop" && isNumber(last, true)) ||
               (n >= 5 && w[2] == "play" &&
                (isNumber(last, true) || (last == "loop" && isNumber(w[n - 2], true))));
    }
    // The remaining kinds have a fixed word count, with the time and the kind as the first two.
    // rfind with position 0 tests how a word begins, so "music=" may be followed by any value.
    return (kind == "host" && n == 4) || (kind == "url" && n == 3) ||
           (kind == "gate" && n == 3 &&
            (last == "on" || last == "off" || last == "open" || last == "pass" ||
             last == "fail")) ||
           (kind == "settings" && n == 4 && w[2].rfind("music=", 0) == 0 &&
            w[3].rfind("voice=", 0) == 0) ||
           (kind == "sticker" && n == 3);
}

// The play button slides in to (584, 608) and is in place after 0.9 s.
const char* const kTapPlay = "wait 1.5\ntap 584 608\nwait 1.5\n";

// Covers the whole path of one tap: the start-up events at time 0, the tap itself, then the scene
// change. Standard output is compared whole, so a single extra log line fails the test.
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
    // The script waits 1.5 s and the sound comes two frames of 1/60 s later, at 1.533. The
    // tolerance of 0.001 allows for the trace's rounding to three decimals.
    EXPECT_NEAR(tap, 1.5 + 2.0 / 60, 0.001) << joined(run.err);
    // The expected times are built from the tap time read out of the trace: 1.533 gives "1.533 "
    // for the new scene's creation and "2.033 " for the moment the fade ends and the old scene
    // goes.
    const std::string atTap = timeText(tap) + " ", afterFade = timeText(tap + 0.5) + " ";
    EXPECT_TRUE(inOrder(run.err, {
                                     atTap + "scene create Level_screen",
                                     atTap + "music play Background music.mp3 loop",
                                     atTap + "host AppActivity showInterstitial",
                                     afterFade + "scene destroy MainScreen",
                                     afterFade + "scene run Level_screen",
                                 }));
}

// The same tap at (584, 608) must reach the button on a square, a narrow and a large screen, which
// holds only if script coordinates are design units and not pixels.
TEST_F(Cli, OtherScreenSizesAreLoggedAndTapsReachTheSameDesignPoint) {
    for (const char* screen : {"600x600", "333x777", "1536x2048"}) {
        const Outcome run = carewynd(kTapPlay, {"--screen", screen});
        ASSERT_EQ(run.status, 0) << screen << "\n" << joined(run.err);
        const std::string size = screen;
        // Everything before the 'x' is the width and everything after it the height: "333x777"
        // must be logged as 333.000000 and 777.000000.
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

// The key is pressed after 0.5 s, and the script would go on for 4 s more, with a tap on the play
// button. Neither that tap's scene nor any late trace line may show up.
TEST_F(Cli, BackOnTheTitleEndsTheGameAndTheRestOfTheScriptIsSkipped) {
    // Read from standard input this time.
    const Outcome run = carewynd("wait 0.5\nkey back\nwait 3\ntap 584 608\nwait 1\n", {}, "-");
    ASSERT_EQ(run.status, 0) << joined(run.err);
    EXPECT_EQ(run.out,
              (std::vector<std::string>{"ScreenSizeW:768.000000", "ScreenSizeH:1024.000000"}));
    // One frame after the wait: 0.5 + 1/60 is 0.517.
    EXPECT_NEAR(timeOf(run.err, "effect stopall"), 0.5 + 1.0 / 60, 0.001) << joined(run.err);
    EXPECT_LT(timeOf(run.err, "scene create Level_screen"), 0) << joined(run.err);
    // Stops the test here when there is no trace, since back() on an empty list is undefined.
    ASSERT_FALSE(run.err.empty());
    // stod reads the leading time of the last trace line and ignores the rest.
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
        // The reason is looked for from the line number onwards, so a word that appears earlier in
        // the output does not count.
        const auto where = err.find(c.where);
        ASSERT_NE(where, std::string::npos) << c.script << "\n" << err;
        EXPECT_NE(err.find(c.names, where), std::string::npos) << c.script << "\n" << err;
        // The last script holds a valid tap on the play button before its bad line. The button's
        // log line must be missing, which shows that the script is checked as a whole before it is
        // played.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), "Vec2(POSX*584,POSY*608)"), 0)
            << c.script;
    }
}

// carewynd() still writes its own script file, but --input names another path that does not exist,
// and the message has to contain that path.
TEST_F(Cli, AScriptThatCannotBeReadFailsAndSaysWhich) {
    const Outcome run = carewynd("", {}, (folder_ / "no-such-script.txt").string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(joined(run.err).find("no-such-script.txt"), std::string::npos) << joined(run.err);
}

// Opening a FIFO without a writer blocks, and /dev/zero has neither a line end nor an end of file,
// so a game that simply opened and read its input would hang. The shorter limit turns such a hang
// into a failure after a minute.
TEST_F(Cli, AnInputThatIsNoFileOrHasNoEndIsRefusedWithItsReasonAndNothingWaits) {
    limit_ = std::chrono::seconds(60);
    const fs::path fifo = folder_ / "fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // with no writer
    const fs::path script = folder_ / "script.txt";
    std::ofstream(script) << "wait 1\n";
    const fs::path longLine = folder_ / "long-line.txt";
    std::ofstream(longLine) << "wait 1\n" << std::string(5000, '1') << "\n";
    const fs::path huge = folder_ / "huge.txt";
    std::ofstream(huge) << "wait 1\n";
    // One byte above 64 MiB, made by setting the length instead of writing the data.
    fs::resize_file(huge, (std::uintmax_t{64} << 20) + 1);
    const struct {
        std::string input;
        fs::path stdinFile;
        std::string says;
    } cases[] = {
        {fifo.string(), "/dev/null",
         "the input script " + fifo.string() + " is a FIFO, not a file"},
        {"/dev/zero", "/dev/null", "the input script /dev/zero is a device, not a file"},
        {folder_.string(), "/dev/null", "is a folder, not a file"},
        {(script / "below").string(), "/dev/null", "cannot be opened (Not a directory)"},
        {huge.string(), "/dev/null", "huge.txt is larger than 64 MiB"},
        {longLine.string(), "/dev/null", "long-line.txt: line 2: longer than 4096 bytes"},
        {"-", "/dev/zero", "standard input: line 1: longer than 4096 bytes"},
    };
    // spawn() is called directly because carewynd() would make the script file standard input,
    // while the last case needs /dev/zero there.
    for (const auto& c : cases) {
        const Outcome run = spawn(
            {"--headless", "--assets", CAREWYND_ASSET_DIR, "--input", c.input}, {}, c.stdinFile);
        EXPECT_EQ(run.status, 1) << c.input;
        // The screen-size lines come first on standard output, so an empty output shows that the
        // refusal came before the game started.
        EXPECT_EQ(run.out, std::vector<std::string>{}) << c.input << ": the game started";
        EXPECT_NE(joined(run.err).find(c.says), std::string::npos) << c.says << "\n"
                                                                   << joined(run.err);
    }
}

// The generated assets, each a link to its file, but for the files named here.
fs::path assetsWith(const fs::path& folder, const std::vector<std::string>& fifos,
                    const std::vector<std::pair<std::string, std::string>>& texts) {
    // The folder must be new or free of these names, because create_symlink throws when a name is
    // taken. Tests with several cases therefore use a folder for each case.
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(CAREWYND_ASSET_DIR)) {
        fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    for (const std::string& name : fifos) {
        fs::remove(folder / name);
        EXPECT_EQ(mkfifo((folder / name).c_str(), 0600), 0) << name;
    }
    for (const auto& [name, text] : texts) {
        // The link has to go first: opening it for writing would follow it and overwrite the
        // generated asset that other tests use. Removing a name that is not there does no harm, so
        // a file can also be added this way.
        fs::remove(folder / name);
        std::ofstream(folder / name) << text;
    }
    return folder;
}

// Three assets are spoiled: a picture and a particle file become FIFOs, and the music becomes an
// empty file. The autoplay must still get to its end with status 0, and each spoiled file must be
// named on standard error with its own reason.
TEST_F(Cli, AnAssetThatIsNoFileIsNamedWithItsReasonAndPlayGoesOnWithoutWaitingForIt) {
    limit_ = std::chrono::seconds(300);
    const fs::path assets =
        assetsWith(folder_ / "assets", {"Charecter_doctor1.png", "correct_shape8.plist"},
                   {{"Background music.mp3", ""}});
    const Outcome run = spawn({"--headless", "--assets", assets.string(), "--autoplay", "laser"});
    EXPECT_EQ(run.status, 0) << joined(run.err);
    const std::string err = joined(run.err);
    for (const std::string& says :
         {"picture \"Charecter_doctor1.png\" could not be loaded from \"" +
              (assets / "Charecter_doctor1.png").string() + "\" (is a FIFO, not a file)",
          std::string("particle file \"correct_shape8.plist\" is a FIFO, not a file"),
          "sound \"Background music.mp3\" could not be played from \"" +
              (assets / "Background music.mp3").string() + "\" (is empty)"}) {
        EXPECT_NE(err.find(says), std::string::npos) << says << "\n" << err;
    }
}

// Unlike a missing picture or sound, an unusable drawn-points list ends the run with status 1. The
// second case holds text and control bytes but no entry that counts as a drawn point.
TEST_F(Cli, ADrawnPointsListThatIsNoFileOrListsNothingIsToldBeforeTheBySightPlayerStops) {
    limit_ = std::chrono::seconds(300);
    const struct {
        std::vector<std::string> fifos;
        std::vector<std::pair<std::string, std::string>> texts;
        const char* says;
    } cases[] = {
        {{"drawn-points"}, {}, "drawn-points is a FIFO, not a file"},
        {{}, {{"drawn-points", "junk\n\x01\x02 tip\n"}}, "drawn-points lists no drawn points"},
    };
    // Numbers the asset folders, since assetsWith() cannot link into one it has filled before.
    int each = 0;
    for (const auto& c : cases) {
        const fs::path assets =
            assetsWith(folder_ / ("assets-" + std::to_string(each++)), c.fifos, c.texts);
        const Outcome run =
            spawn({"--headless", "--assets", assets.string(), "--autoplay", "laser", "--by-sight"});
        EXPECT_EQ(run.status, 1) << c.says;
        EXPECT_NE(joined(run.err).find(c.says), std::string::npos) << c.says << "\n"
                                                                   << joined(run.err);
    }
}

// Four ways for output to fail: a full device, a file that reaches its size limit during play, a
// folder that cannot be made, and a recording aimed at the script itself. Status 2 marks the
// refused command line, status 1 the failed writes.
TEST_F(Cli, ARecordingOrScreenshotThatCannotBeWrittenIsToldWithItsReasonAndFailsTheRun) {
    limit_ = std::chrono::seconds(120);
    const fs::path script = folder_ / "taps.txt";
    // The 400 taps give the recording enough to write that it passes the limit of 8 blocks during
    // play. The screenshot at the end makes the --screenshots case try to save something.
    std::string taps;
    for (int i = 0; i < 400; ++i) {
        taps += "tap 100 " + std::to_string(100 + i) + "\nwait 0.05\n";
    }
    taps += "screenshot last\n";
    std::ofstream(script) << taps;
    // The path runs through a regular file, so no folder can be created there and the system
    // answers "Not a directory".
    const std::string notAFolder = (script / "shots").string();
    const struct {
        std::vector<std::string> args;
        int fileBlocks;
        int status;
        bool played;  // the game ran (its screen-size lines are on standard output)
        std::string says;
    } cases[] = {
        {{"--record", "/dev/full"}, 0, 1, false, "cannot write /dev/full: No space left on device"},
        // The recording fills its file part of the way through: the game plays on.
        {{"--record", (folder_ / "record.txt").string()},
         8,
         1,
         true,
         "record.txt: File too large; the rest of the run is not recorded"},
        {{"--screenshots", notAFolder},
         0,
         1,
         true,
         "screenshot not saved: cannot create \"" + notAFolder + "/last.png\": Not a directory"},
        // The same file by another path: refused before it is emptied.
        {{"--record", (folder_ / "." / "taps.txt").string()},
         0,
         2,
         false,
         "is the --input script: recording would overwrite it"},
    };
    for (const auto& c : cases) {
        // Set again for every case, so the limit of the second case does not carry over to the
        // ones after it.
        fileBlocks_ = c.fileBlocks;
        std::vector<std::string> args = {"--headless", "--assets", CAREWYND_ASSET_DIR, "--input",
                                         script.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = spawn(args);
        const std::string what = c.args[0] + " " + c.args[1];
        EXPECT_EQ(run.status, c.status) << what << "\n" << joined(run.err);
        // The first output line tells whether the game ran, and this must agree with `played` both
        // ways. The check for an empty list comes first because run.out[0] needs an element.
        EXPECT_EQ(!run.out.empty() && run.out[0].starts_with("ScreenSizeW:"), c.played) << what;
        EXPECT_NE(joined(run.err).find(c.says), std::string::npos) << c.says << "\n"
                                                                   << joined(run.err);
        // Exactly one line may begin with the program's name, so a failed write is not reported
        // again at each later attempt.
        EXPECT_EQ(
            std::count_if(run.err.begin(), run.err.end(),
                          [](const std::string& line) { return line.starts_with("carewynd: "); }),
            1)
            << "told once: " << joined(run.err);
    }
    // The script is read back byte for byte, because the last case pointed the recording at this
    // very file under another spelling of its path.
    std::ifstream input(script);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(input), {}), taps) << "the input changed";
}

// No byte that could drive a terminal reaches standard error.
bool allPrintable(const std::vector<std::string>& lines) {
    // Only the bytes 0x20 to 0x7e pass, so tabs and the bytes of non-ASCII UTF-8 characters count
    // as unprintable too. An empty list passes.
    return std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
        return std::all_of(line.begin(), line.end(),
                           [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
    });
}

// Pairs of accepted and refused values mark the limits: 18446744073709551615 is 2^64 - 1 and must
// run, while one more must be refused. No script is given, so an accepted command line plays
// nothing and still has to end with status 0.
TEST_F(Cli, RoughCommandLinesAreRefusedBeforeTheGameStartsAndSoundOnesRun) {
    const fs::path folder = folder_ / "a-folder";
    fs::create_directories(folder);
    const struct {
        std::vector<std::string> args;
        bool refused;
        const char* says;  // a word standard error must hold when refused
    } cases[] = {
        // 2^64 and more would wrap to the largest seed; signs and spaces are not numbers.
        {{"--seed", "99999999999999999999999"}, true, "whole number"},
        {{"--seed", "18446744073709551616"}, true, "whole number"},
        {{"--seed", "-1"}, true, "whole number"},
        {{"--seed", "+5"}, true, "whole number"},
        {{"--seed", " 5"}, true, "whole number"},
        {{"--seed", "18446744073709551615"}, false, ""},
        {{"--seed", "0"}, false, ""},
        {{"--screen", "+768x1024"}, true, "WIDTHxHEIGHT"},
        {{"--screen", "768x-1024"}, true, "WIDTHxHEIGHT"},
        {{"--screen", " 768x1024"}, true, "WIDTHxHEIGHT"},
        {{"--screen", "768 x1024"}, true, "WIDTHxHEIGHT"},
        {{"--screen", "768x 1024"}, true, "WIDTHxHEIGHT"},
        {{"--screen", "768x1024 "}, true, "WIDTHxHEIGHT"},
        {{"--screen", "768x+1024"}, true, "WIDTHxHEIGHT"},
        {{"--screen", "99999999999999999999x1024"}, true, "WIDTHxHEIGHT"},
        {{"--screen", "16x16384"}, false, ""},
        {{"--input", folder.string()}, true, "a-folder"},
        // An unknown procedure is refused with the known ones, before the screen-size lines.
        {{"--autoplay", "lasers"}, true, "laparoscopy"},
        // An empty name is no procedure either, not "no autoplay".
        {{"--autoplay", ""}, true, "--autoplay needs the name of a procedure"},
        {{"--procedure", ""}, true, "--procedure needs the name of a procedure"},
        {{"--autoplay", "\x1b]0;title\x07"}, true, "autoplay"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--assets", CAREWYND_ASSET_DIR};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = spawn(args);
        // Every case needs two arguments, an option and its value, because both are read here.
        const std::string what = c.args[0] + " '" + c.args[1] + "'";
        // Checked for every case, since a message may quote the rejected value: the last one holds
        // an escape sequence that would set a terminal's title if it were echoed raw.
        EXPECT_TRUE(allPrintable(run.err)) << what << "\n" << joined(run.err);
        if (!c.refused) {
            EXPECT_EQ(run.status, 0) << what << "\n" << joined(run.err);
            ASSERT_FALSE(run.out.empty()) << what;
            EXPECT_EQ(run.out[0].rfind("ScreenSizeW:", 0), 0u) << what;
            continue;
        }
        EXPECT_NE(run.status, 0) << what;
        EXPECT_EQ(run.out, std::vector<std::string>{}) << what << ": the game started";
        EXPECT_NE(joined(run.err).find(c.says), std::string::npos) << what << "\n"
                                                                   << joined(run.err);
    }
}

// The 4000 extra letters test the shortening and the control bytes test the escaping. The long
// word is tried once in the place of the command and once as an argument, as the two are rejected
// for different reasons.
TEST_F(Cli, ABadLineIsEchoedOnOneShortLineWithItsControlBytesEscaped) {
    const std::string token = "\x1b[2J\x1b]0;owned\x07" + std::string(4000, 'z');
    for (const std::string& line : {token + " 1 2", "tap 1 " + token}) {
        const Outcome run = carewynd("wait 1\n" + line + "\n");
        EXPECT_NE(run.status, 0);
        // An assertion rather than an expectation, because the checks below read run.err[0].
        ASSERT_EQ(run.err.size(), 1u) << joined(run.err).substr(0, 500);
        EXPECT_TRUE(allPrintable(run.err)) << run.err[0].substr(0, 500);
        EXPECT_LT(run.err[0].size(), 300u) << run.err[0].substr(0, 500);
        EXPECT_NE(run.err[0].find("line 2: "), std::string::npos) << run.err[0];
        // The doubled backslash stands for one real backslash, so the output must show the four
        // characters \x1b in place of the escape byte.
        EXPECT_NE(run.err[0].find("\\x1b[2J"), std::string::npos) << run.err[0];
    }
}

// "carewynd " and three dot-separated whole numbers (std::regex draws false warnings from
// gcc under the sanitizers).
bool isVersionLine(const std::string& line) {
    // Walks the text after the name once. `digit` tells whether the last character was a digit, so
    // a dot is accepted only after one: "1.2.3" gives three parts, "1..2" fails at the second dot,
    // and "1.2." fails at the end because no digit follows.
    const std::string name = "carewynd ";
    if (line.rfind(name, 0) != 0) {
        return false;
    }
    int parts = 1;
    bool digit = false;
    for (const char c : line.substr(name.size())) {
        if (c == '.' && digit) {
            ++parts;
            digit = false;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else {
            return false;
        }
    }
    return digit && parts == 3;
}

// No assets and no script are given, so the answer must come without either, and it must be the
// same with --headless. Standard error stays empty.
TEST_F(Cli, VersionPrintsTheNameAndANumberAndStartsNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--headless", "--version"}}) {
        const Outcome run = spawn(args);
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(run.out.size(), 1u) << joined(run.out);
        EXPECT_TRUE(isVersionLine(run.out[0])) << run.out[0];
        EXPECT_EQ(run.err, std::vector<std::string>{});
    }
}

// The more-games button, in place 1.7 s after the title appears.
// More games, a grown-up's moment to read the parents' gate's sum, then the answer drawn
// at place `answer` (0 to 2, left to right).
std::string tapMoreGamesAndAnswer(int answer) {
    // `answer` indexes this array directly and must be 0, 1 or 2. For 1 the script taps the middle
    // answer at (384, 420).
    const int answerX[3] = {194, 384, 574};
    return "wait 2\ntap 592 468\nwait 1.5\ntap " + std::to_string(answerX[answer]) +
           " 420\nwait 0.2\n";
}

std::vector<std::string> urlsOpened(const Outcome& run) {
    std::vector<std::string> urls;
    for (const auto& line : run.err) {
        if (const auto at = line.find(" url "); at != std::string::npos) {
            urls.push_back(line.substr(at + 5));
        }
    }
    return urls;
}

// First finds the script that gets through the parents' gate, then repeats it with different
// values of CAREWYND_STORE_URL. This relies on the sum and its answers being the same in every
// run.
TEST_F(Cli, AStoreAddressThatCannotBeOpenedIsReportedAndTheUsualPageOpens) {
    // The one right answer of the three opens the page.
    std::string kTapMoreGames;
    Outcome usual;
    // Tries the three places from left to right and stops at the first that opens a page; wrong
    // answers open none. `usual` keeps that run, or the last one tried, and the assertion below
    // fails if it opened nothing.
    for (int answer = 0; answer < 3 && kTapMoreGames.empty(); ++answer) {
        usual = carewynd(tapMoreGamesAndAnswer(answer));
        ASSERT_EQ(usual.status, 0) << joined(usual.err);
        if (!urlsOpened(usual).empty()) {
            kTapMoreGames = tapMoreGamesAndAnswer(answer);
        }
    }
    const std::vector<std::string> usualPage = urlsOpened(usual);
    ASSERT_EQ(usualPage.size(), 1u) << joined(usual.err);

    const Outcome chosen =
        carewynd(kTapMoreGames, {}, "", {"CAREWYND_STORE_URL=https://shop.example.org/games"});
    EXPECT_EQ(urlsOpened(chosen), std::vector<std::string>{"https://shop.example.org/games"});

    // Addresses with another scheme, with a space and with control bytes. In each case the game
    // has to play on, open the usual page, and name both the variable and that page in its first
    // line on standard error.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b",
                            "ftp://example.org", "https://\x1b[2J"}) {
        const Outcome run =
            carewynd(kTapMoreGames, {}, "", {std::string("CAREWYND_STORE_URL=") + bad});
        EXPECT_EQ(run.status, 0) << bad;
        EXPECT_EQ(urlsOpened(run), usualPage) << bad;
        ASSERT_FALSE(run.err.empty()) << bad;
        EXPECT_NE(run.err[0].find("CAREWYND_STORE_URL"), std::string::npos) << run.err[0];
        EXPECT_NE(run.err[0].find(usualPage[0]), std::string::npos) << run.err[0];
        EXPECT_TRUE(allPrintable(run.err)) << bad;
    }
}

// The plain names remove variables that could lead to a real display on the machine running the
// tests, and the dummy audio driver keeps sound hardware out of it. As --headless is not given,
// the game has to fail and mention that option.
TEST_F(Cli, WithoutADisplayTheGameSaysHowToRunItAndStartsNothing) {
    // Wayland's default socket lives in XDG_RUNTIME_DIR, found even without WAYLAND_DISPLAY.
    const Outcome run =
        spawn({"--assets", CAREWYND_ASSET_DIR}, {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                                 "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, std::vector<std::string>{}) << "the game ran unseen";
    const std::string err = joined(run.err);
    EXPECT_NE(err.find("display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

// The autoplay plays the first 20 s and the script takes over from there. Its Back key acts one
// frame later, 20 + 1/60 = 20.017, and the scene change ends 0.5 s after that, at 20.517.
TEST_F(Cli, AnAutoplayHandsOverToTheScriptAtTheUntilTime) {
    const Outcome run = carewynd("key back\nwait 1\n", {"--autoplay", "laser", "--until", "20"});
    ASSERT_EQ(run.status, 0) << joined(run.err);
    // The laser scene is playing at 20 s; Back goes in the first frame after.
    EXPECT_GT(timeOf(run.err, "scene run LaserHairTrans"), 0) << joined(run.err);
    EXPECT_TRUE(
        inOrder(run.err, {"20.017 effect stopall", "20.017 scene create Level_screen",
                          "20.517 scene destroy LaserHairTrans", "20.517 scene run Level_screen"}));
}

// Covers --until without an autoplay, an autoplay with a script but no --until, and values that
// are not plain decimals or are out of range. carewynd() supplies the script in every case, which
// is what makes the second one an error.
TEST_F(Cli, AnUntilTimeIsRefusedWithoutAnAutoplayOrWithABadValue) {
    const std::vector<std::vector<std::string>> refused = {
        {"--until", "20"},
        {"--autoplay", "laser"},  // a script with an autoplay needs to know when
        {"--autoplay", "laser", "--until", "soon"},
        {"--autoplay", "laser", "--until", "-1"},
        // Plain decimals only, as the other numbers.
        {"--autoplay", "laser", "--until", "0x10"},
        {"--autoplay", "laser", "--until", " 5"},
        {"--autoplay", "laser", "--until", "5 "},
        {"--autoplay", "laser", "--until", "1e1"},
        {"--autoplay", "laser", "--until", "5."},
        {"--autoplay", "laser", "--until", ".5"},
        {"--autoplay", "laser", "--until", "86400.5"},
        {"--autoplay", "laser", "--until", "nan"},
    };
    for (const auto& extra : refused) {
        const Outcome run = carewynd("key back\n", extra);
        // Status 2 stands for a command line that is refused, as opposed to 1 for a run that
        // fails.
        EXPECT_EQ(run.status, 2) << extra.back();
        EXPECT_NE(joined(run.err).find("--until"), std::string::npos) << joined(run.err);
        EXPECT_EQ(run.out, std::vector<std::string>{}) << extra.back();
    }
}

// The autoplay's run recorded by the build replays to the well-done screen; a recording the
// game has outgrown (here one cut short) fails and says so, and a missing one is refused.
TEST_F(Cli, AReplayEndsOnTheWellDoneScreenOrFailsSayingSo) {
    const Outcome whole =
        spawn({"--headless", "--trace", "--assets", CAREWYND_ASSET_DIR, "--replay", "eye"});
    ASSERT_EQ(whole.status, 0) << joined(whole.err);
    EXPECT_GT(timeOf(whole.err, "scene run WellDonePopUpView"), 0) << joined(whole.err);

    // Everything is linked except the recordings folder, which is a real one here. Were it a link,
    // the shortened recording would be written into the generated assets.
    const fs::path assets = folder_ / "assets";
    fs::create_directories(assets / "recordings");
    for (const auto& entry : fs::directory_iterator(CAREWYND_ASSET_DIR)) {
        if (entry.path().filename() != "recordings") {
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    std::vector<std::string> lines;
    std::ifstream recorded(fs::path(CAREWYND_ASSET_DIR) / "recordings" / "eye.txt");
    for (std::string line; std::getline(recorded, line);) {
        lines.push_back(line);
    }
    std::ofstream halfway(assets / "recordings" / "eye.txt");
    // Keeps the first half, rounded down: of 101 lines, 50 remain. Such a replay starts normally
    // but ends before the well-done screen.
    for (std::size_t i = 0; i < lines.size() / 2; ++i) {
        halfway << lines[i] << '\n';
    }
    // Writes out the buffered text; without it the game could read an incomplete file, since the
    // stream itself lives until the end of the test.
    halfway.close();
    const Outcome cut = spawn({"--headless", "--assets", assets.string(), "--replay", "eye"});
    // Status 1, because the replay was played and ended in the wrong place. The missing recording
    // below gives 2 and no output, as it is refused before the game starts.
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(joined(cut.err).find("not the well-done screen: it no longer fits the game"),
              std::string::npos)
        << joined(cut.err);

    fs::remove(assets / "recordings" / "eye.txt");
    const Outcome none = spawn({"--headless", "--assets", assets.string(), "--replay", "eye"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(joined(none.err).find("is missing (the build makes it beside the assets)"),
              std::string::npos)
        << joined(none.err);
    EXPECT_EQ(none.out, std::vector<std::string>{}) << "the game started";
}

// Both runs are compared line by line over the whole trace, times included. That works because the
// trace gives game time, not the time on a clock, so equal play gives equal text.
TEST_F(Cli, BySightStillGoesWithAnAutoplayAndChangesNothing) {
    const Outcome plain = carewynd("key back\nwait 1\n", {"--autoplay", "laser", "--until", "20"});
    const Outcome bySight =
        carewynd("key back\nwait 1\n", {"--autoplay", "laser", "--by-sight", "--until", "20"});
    ASSERT_EQ(bySight.status, 0) << joined(bySight.err);
    EXPECT_EQ(bySight.err, plain.err);
    EXPECT_EQ(bySight.out, plain.out);

    // Without an autoplay the option has nothing to act on and the command line is refused. The
    // unknown procedure is refused as well, with a list of the known names.
    const Outcome alone = carewynd("", {"--by-sight"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(joined(alone.err).find("--by-sight goes with --autoplay"), std::string::npos)
        << joined(alone.err);
    const Outcome unknown = carewynd("", {"--autoplay", "tonsils", "--by-sight", "--until", "1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(joined(unknown.err)
                  .find("no autoplay for 'tonsils' (known: braces, eye, "
                        "laparoscopy, laser)"),
              std::string::npos)
        << joined(unknown.err);
}

// 48 is a plain whole number, so the first two cases fail for want of --autoplay and not because
// of the value. The next three fail on the value itself: negative, with a fraction, and too large.
TEST_F(Cli, AMarginIsAWholeNumberOfUnitsForTheBySightPlayer) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case refused[] = {
        {{"--replay", "laser", "--margin", "48"}, "--margin goes with --autoplay"},
        {{"--margin", "48"}, "--margin goes with --autoplay"},
        {{"--autoplay", "laser", "--by-sight", "--margin", "-4"}, "--margin takes design units"},
        {{"--autoplay", "laser", "--by-sight", "--margin", "4.5"}, "--margin takes design units"},
        {{"--autoplay", "laser", "--by-sight", "--margin", "300"}, "--margin takes design units"},
        {{"--autoplay", "laser", "--by-sight", "--margin"}, "--margin needs a value"},
    };
    // In the last case --margin is the final word of the command line, because carewynd() puts
    // these arguments after its own, so there is nothing the game could take as its value.
    for (const Case& c : refused) {
        const Outcome run = carewynd("", c.args);
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_NE(joined(run.err).find(c.said), std::string::npos) << joined(run.err);
    }
}

}  // namespace

/*
 * Checks scripts in both directions: text goes through parseScript and comes out as commands, or
 * as one error naming the cause, and touch sets written by ScriptRecorder come back from their
 * file with the same fingers. Short scripts go in as strings through parse(), while the size
 * limits are also tried on a stream that never ends. Errors are compared as whole strings, so
 * rewording a message in the parser or the recorder means changing it here too.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script_recorder.h"

using headless::parseScript;
using headless::ScriptRecorder;
using Kind = headless::ScriptCommand::Kind;

namespace {
headless::ParsedScript parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}
}  // namespace

TEST(Script, ReadsEveryCommandWithCommentsAndBlankLines) {
    const auto script = parse(
        "# a comment\n"
        "wait 1.5\n"
        "\n"
        "tap 584 608   # the play button\n"
        "down 1 2\nmove 3 4\nup 5 6\ncancel 7 8\n"
        "drag 10 20 30 40 0.5\n"
        "key back\nkey other\nbackground\nforeground\nscreenshot title-1\n"
        "tap-on setting_2.png\n");
    ASSERT_EQ(script.error, "");
    // The count is asserted, which ends the test on a mismatch, because the lines below index up
    // to 12 without another check.
    ASSERT_EQ(script.commands.size(), 13u);
    EXPECT_EQ(script.commands[0].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(script.commands[0].seconds, 1.5f);
    EXPECT_EQ(script.commands[1].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(script.commands[1].x, 584);
    EXPECT_EQ(script.commands[1].line, 4);
    const auto& drag = script.commands[6];
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_FLOAT_EQ(drag.x2, 30);
    EXPECT_FLOAT_EQ(drag.seconds, 0.5f);
    EXPECT_EQ(script.commands[7].kind, Kind::KeyBack);
    EXPECT_EQ(script.commands[8].kind, Kind::KeyOther);
    EXPECT_EQ(script.commands[11].name, "title-1");
    EXPECT_EQ(script.commands[12].kind, Kind::TapOn);
    EXPECT_EQ(script.commands[12].name, "setting_2.png");
}

TEST(Script, RejectsBadLinesWithTheirNumberAndReason) {
    // Some cases sit on an edge. The 22 numbers after move pair up into eleven points, yet it gets
    // the usage error. In "move 1 2 0: 3 4" the unnamed first point is already finger 0, so naming
    // 0 again is a duplicate. The 46-letter word is echoed as its first 40 letters and three dots.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"tap 1\n", "line 1: expected 'tap X Y'"},
        {"tap 1 y\n", "line 1: 'y' is not a number"},
        {"wait -1\n", "line 1: seconds may not be negative"},
        {"wait nan\n", "line 1: 'nan' is not a number"},
        {"key home\n", "line 1: expected 'key back' or 'key other'"},
        {"down 1 2 3\n", "line 1: expected 'down [N:] X Y [[N:] X Y]...'"},
        {"move 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22\n",
         "line 1: expected 'move [N:] X Y [[N:] X Y]...'"},
        {"up 1:\n", "line 1: expected 'up [N:] X Y [[N:] X Y]...'"},
        {"down 32: 1 2\n", "line 1: '32:' is not a finger from 0: to 31:"},
        {"down -1: 1 2\n", "line 1: '-1:' is not a finger from 0: to 31:"},
        {"move 1 2 0: 3 4\n", "line 1: finger 0: appears twice"},
        {"wait 1e7\n",
         "line 1: seconds may not exceed 3600 (split a longer wait into several lines)"},
        {"drag 1 2 3 4 3601\n",
         "line 1: seconds may not exceed 3600 (split a longer wait into several lines)"},
        {"wait 1\n\xEF\xBB\xBFwait 1\n", "line 2: unknown command '\\xef\\xbb\\xbfwait'"},
        // Words are echoed escaped and cut, so a hostile script cannot drive the terminal.
        {"tap 1 \x1b[2J\n", "line 1: '\\x1b[2J' is not a number"},
        {"abcdefghijklmnopqrstuvwxyz0123456789abcdefghij 1\n",
         "line 1: unknown command 'abcdefghijklmnopqrstuvwxyz0123456789abcd...'"},
        {"\n\nscreenshot ../etc/x\n",
         "line 3: screenshot name may hold only letters, digits, '.', '_' and '-' and may "
         "not start with '.'"},
        {"tap-on\n", "line 1: expected 'tap-on PICTURE'"},
        {"tap-on ../x.png\n",
         "line 1: picture name may hold only letters, digits, '.', '_' and '-' and may not "
         "start with '.'"},
        {"screenshot .hidden\n",
         "line 1: screenshot name may hold only letters, digits, '.', '_' and '-' and may "
         "not start with '.'"},
    };
    for (const auto& c : cases) {
        const auto script = parse(c.text);
        EXPECT_EQ(script.error, c.error) << c.text;
        // The first case has a good "wait 1" before its bad line: what was read before an error is
        // dropped too, so half a script is never handed back.
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const auto script = parse("\xEF\xBB\xBFwait 3600\ntap 1 2\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(script.commands[0].seconds, 3600);
}

// Standard input that never ends: the same byte for ever.
class Endless : public std::streambuf {
  public:
    explicit Endless(char byte) { chunk_.fill(byte); }

  protected:
    // Called when the block is used up: it points the reader back at the start of the same block
    // and never reports the end. A parser without limits of its own would hang here.
    int_type underflow() override {
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        // to_int_type keeps a byte such as 0xFF from being taken for the end-of-file value.
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    // The read pointers lead into this block, so it has to live as long as the stream. At 64 KiB a
    // block, 64 MiB takes 1024 refills.
    std::array<char, 65536> chunk_{};
};

TEST(Script, ALineOrAScriptPastItsLimitStopsTheReadingAndSaysWhich) {
    // With the '#' this is exactly kMaxLineBytes long, newline not counted, and as a comment it
    // adds no command. One more byte is refused below, whether a newline follows or the input just
    // ends.
    const std::string longest = "#" + std::string(headless::kMaxLineBytes - 1, 'x');
    EXPECT_EQ(parse("wait 1\n" + longest + "\nwait 1\n").error, "");
    EXPECT_EQ(parse("wait 1\n" + longest + "x\nwait 1\n").error, "line 2: longer than 4096 bytes");
    EXPECT_EQ(parse("wait 1\n" + longest + "x").error, "line 2: longer than 4096 bytes");

    Endless zeros('\0');
    std::istream devZero(&zeros);
    // Zero bytes hold no newline, so the whole stream is one line and the line limit is what stops
    // it.
    EXPECT_EQ(parseScript(devZero).error, "line 1: longer than 4096 bytes");
    // Blank lines for ever: each is short, the whole is not.
    Endless newlines('\n');
    std::istream blank(&newlines);
    const headless::ParsedScript endless = parseScript(blank);
    EXPECT_EQ(endless.error, "the script is larger than 64 MiB");
    EXPECT_TRUE(endless.commands.empty());
}

TEST(Script, TouchLinesCarryFurtherFingersOfTheSameSet) {
    const auto script = parse("down 1 2 3 4\nmove 5 6\nup 7 8 9 10 11 12\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 3u);
    // The first point goes into x and y; the others follow here as a flat run of x, y pairs.
    EXPECT_EQ(script.commands[0].morePoints, (std::vector<float>{3, 4}));
    EXPECT_TRUE(script.commands[1].morePoints.empty());
    EXPECT_FLOAT_EQ(script.commands[2].x, 7);
    EXPECT_EQ(script.commands[2].morePoints, (std::vector<float>{9, 10, 11, 12}));
    // Unnamed fingers are numbered from 0. This line lifts three although only two came down: the
    // parser takes each line by itself and does not track which fingers are down.
    EXPECT_EQ(script.commands[2].fingers, (std::vector<int>{0, 1, 2}));
}

// A second finger lands and lifts in sets of its own, as a device sends them.
TEST(Script, TouchLinesNameTheirFingersWhereTheyAreNotZeroOneAndSoOn) {
    const auto script = parse("down 1: 5 6\nmove 0: 1 2 3 4\nup 2: 1 2 5: 3 4 5 6\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].fingers, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(script.commands[0].x, 5);
    EXPECT_EQ(script.commands[1].fingers, (std::vector<int>{0, 1}));
    // A point without a name takes the number after the one before it: 2 and 5 are named, so the
    // last is 6.
    EXPECT_EQ(script.commands[2].fingers, (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(script.commands[2].morePoints, (std::vector<float>{3, 4, 5, 6}));
}

TEST(ScriptRecorder, WritesEachTouchSetSoThatItParsesBackWithTheSameFingers) {
    const std::string path = ::testing::TempDir() + "recorded_fingers.txt";
    // Sets that begin at 0, that begin higher, and one out of order, {2, 0}, whose order must
    // survive the file as well.
    const std::vector<std::vector<int>> sets = {{0}, {1}, {0, 1}, {2, 0}, {1, 2, 3}};
    {
        // The recorder lives only in this block, so it is gone before the file is read back.
        std::string error;
        const auto recorder = ScriptRecorder::open(path, "a test", error);
        ASSERT_NE(recorder, nullptr) << error;
        for (const auto& ids : sets) {
            recorder->touches(engine::TouchPhase::Moved,
                              std::vector<engine::Vec2>(ids.size(), {1.5f, 2.25f}), ids);
            // A frame passes after each set, and the count below shows that these frames add no
            // commands of their own.
            recorder->frame();
        }
    }
    std::ifstream file(path);
    const auto script = parseScript(file);
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(script.commands[i].fingers, sets[i]);
    }
}

TEST(ScriptRecorder, AFileThatCannotTakeTheRecordingIsRefusedAtOnceWithTheReason) {
    // The process number keeps two runs at once apart: mkfifo fails if the name exists.
    const std::string fifo =
        ::testing::TempDir() + "recorder-fifo-" + std::to_string(::getpid()) + ".txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reasons are the system's own texts. /dev/full opens without trouble and fails only when
    // written to, so open() must get something through to the file before it reports success.
    const struct {
        std::string path, error;
    } cases[] = {
        {"/dev/full", "cannot write /dev/full: No space left on device"},
        // Nobody reads it: waiting for a reader would hold up the game.
        {fifo, "cannot write " + fifo + ": No such device or address"},
        {::testing::TempDir(), "cannot write " + ::testing::TempDir() + ": Is a directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ScriptRecorder::open(c.path, "a test", error), nullptr) << c.path;
        EXPECT_EQ(error, c.error);
    }
    // Reached even when a case fails, as the EXPECT checks above do not end the test.
    std::remove(fifo.c_str());
}

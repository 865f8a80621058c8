// Whole rows through the generator: voices through flite and lame, effects through
// lame, the helper-program runner, and what happens to bad rows and temporary files.
#include "tools/assetgen/sound/sound_gen.h"

#include <gtest/gtest.h>

#include "sound_test_support.h"
#include "tools/assetgen/sound/run_program.h"

namespace assetgen {
namespace {

using testing::readFile;
using testing::TempFolder;

// Feeds whole manifest rows to generateSoundRow and judges the files it leaves on disk. The
// generator and the program runner return an empty string on success and an error text otherwise,
// so each test compares the result before it reads the output. Output goes into a TempFolder of
// the test's own, and MP3s are decoded back to Pcm to measure rate, length and loudness. The
// programs `test`, flite and lame have to be installed for these tests to pass.
ManifestRow soundRow(std::string file, std::string look, std::string what = "") {
    ManifestRow row;
    row.kind = "sound";
    row.file = std::move(file);
    row.look = std::move(look);
    row.what = std::move(what);
    return row;
}

// Strays are reported through ADD_FAILURE, which does not stop the loop, so each one gets named.
// The count includes them, and an empty folder gives false.
bool onlyFile(const std::filesystem::path& folder, const std::string& name) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != name) {
            ADD_FAILURE() << "left behind: " << entry.path().filename();
        }
        ++count;
    }
    return count == 1;
}

TEST(RunProgram, PassesArgumentsLiterallyWithoutAShell) {
    // `test` compares its arguments: it succeeds only if both arrive unchanged, shell
    // characters and spaces included.
    EXPECT_EQ(runProgram({"test", "a b; echo $HOME `id` > x", "=", "a b; echo $HOME `id` > x"}),
              "");
    // Without this counterpart, a runner that ignored the exit status would pass the check above.
    EXPECT_NE(runProgram({"test", "a", "=", "b"}), "");
}

TEST(RunProgram, ReportsMissingProgramsAndFailures) {
    EXPECT_NE(runProgram({"carewynd-no-such-program"}).find("carewynd-no-such-program"),
              std::string::npos);
    // Here the program does start and then rejects its option, so the message must come from the
    // exit status, not from a failed launch.
    const std::string failed = runProgram({"lame", "--no-such-option"});
    EXPECT_NE(failed.find("lame exited with status"), std::string::npos) << failed;
    // An empty list names no program to start and has to come back as an error.
    EXPECT_NE(runProgram({}), "");
}

TEST(SoundRow, VoiceIsSpokenDecodableAndTheSameEveryTime) {
    TempFolder folder;
    const auto row =
        soundRow("please-pick-the-iodine.mp3", "voice speaker=rms", "Please pick the iodine.");
    const auto first = folder.path() / "first.mp3";
    const auto second = folder.path() / "second.mp3";
    ASSERT_EQ(generateSoundRow(row, first), "");
    ASSERT_EQ(generateSoundRow(row, second), "");
    // Whole files are compared, so even a time stamp written by the encoder would fail this.
    EXPECT_EQ(readFile(first), readFile(second));

    Pcm pcm;
    ASSERT_EQ(decodeMp3(first, pcm), "");
    EXPECT_EQ(pcm.rate, 22050);
    // Speech that was cut off or drawn out falls outside these bounds, and a silent file of the
    // right length fails the rms check.
    EXPECT_GT(pcm.seconds(), 0.6);
    EXPECT_LT(pcm.seconds(), 3.0);
    EXPECT_GT(testing::rms(pcm), 0.03f);
}

TEST(SoundRow, EachVoiceSpeaksWithItsOwnSpeaker) {
    TempFolder folder;
    const auto male = folder.path() / "male.mp3";
    const auto female = folder.path() / "female.mp3";
    ASSERT_EQ(generateSoundRow(soundRow("a.mp3", "voice speaker=rms", "Well done."), male), "");
    ASSERT_EQ(generateSoundRow(soundRow("b.mp3", "voice speaker=slt", "Well done."), female), "");
    // The written words are the same in both rows, so a speaker setting that was ignored would
    // show up as equal files.
    EXPECT_NE(readFile(male), readFile(female));
}

TEST(SoundRow, EffectBecomesAnMp3OfItsLength) {
    TempFolder folder;
    const auto out = folder.path() / "clock.mp3";
    ASSERT_EQ(generateSoundRow(soundRow("clock.mp3", "clock"), out), "");
    const std::string bytes = readFile(out);
    // An ID3v2 tag puts these three bytes at the very start of the file.
    EXPECT_EQ(bytes.substr(0, 3).find("ID3"), std::string::npos) << "no ID3 tag";
    Pcm pcm;
    ASSERT_EQ(decodeMp3(out, pcm), "");
    // The encoder's delay and padding are taken off again by the decoder (gapless), so
    // the loop keeps its exact second.
    EXPECT_NEAR(pcm.seconds(), 1.0, 0.03);
    // This has to run before again.mp3 is written, which would count as a stray.
    EXPECT_TRUE(onlyFile(folder.path(), "clock.mp3"));

    const auto again = folder.path() / "again.mp3";
    ASSERT_EQ(generateSoundRow(soundRow("clock.mp3", "clock"), again), "");
    EXPECT_EQ(readFile(again), bytes);
}

TEST(SoundRow, BadRowsAreRefusedAndLeaveNoFiles) {
    TempFolder folder;
    const auto out = folder.path() / "x.mp3";
    const struct {
        const char* look;
        const char* what;
    } cases[] = {
        {"kazoo", ""},
        {"voice", "Hello."},                              // no speaker
        {"voice speaker=/tmp/voice.flitevox", "Hello."},  // only built-in voices
        {"voice speaker=http://example.com/v", "Hello."},
        {"voice speaker=rms", "-o /tmp/elsewhere.wav"},  // would read as an option
        {"voice speaker=rms pace=9", "Hello."},
    };
    for (const auto& c : cases) {
        EXPECT_NE(generateSoundRow(soundRow("x.mp3", c.look, c.what), out), "") << c.look;
    }
    // The cases share one folder and one output path, so a file left by any refused row is caught
    // here.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(SoundRow, ParticleRowsGoToTheParticleGenerator) {
    TempFolder folder;
    ManifestRow row;
    row.kind = "particles";
    row.file = "correct_shape8.plist";
    row.look = "burst texture=particle_sparkle.png";
    ASSERT_EQ(generateSoundRow(row, folder.path() / row.file), "");
    EXPECT_NE(readFile(folder.path() / row.file).find("<string>particle_sparkle.png</string>"),
              std::string::npos);

    row.file = "particle_sparkle.png";
    row.look = "texture shape=sparkle";
    ASSERT_EQ(generateSoundRow(row, folder.path() / row.file), "");
    // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips the
    // first byte.
    EXPECT_EQ(readFile(folder.path() / row.file).substr(1, 3), "PNG");

    // The shape name alone is refused, even with a .png file name: the look must say what to make.
    row.look = "sparkle";
    EXPECT_NE(generateSoundRow(row, folder.path() / row.file), "");
    row.file = "x.plist";
    row.look = "burst texture=../../etc/passwd";
    EXPECT_NE(generateSoundRow(row, folder.path() / row.file), "");
}

}  // namespace
}  // namespace assetgen

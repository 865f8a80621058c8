// A generation run: builds what the manifest lists, skips what is up to date,
// rebuilds exactly what changed and removes what the manifest dropped.
#include "tools/assetgen/generate.h"

#include <gtest/gtest.h>

#include <fstream>

namespace assetgen {
namespace {

// Each test gets its own folder under the gtest temp directory, writes a manifest there, calls
// generate through run() and compares the reported counts with what is on disk. The options stay
// the same within a test, so a second run() meets the first one's outputs plus whatever the test
// changed in between: the manifest text, a code file or a deleted output. SetUp fills in the paths
// that writeManifest, run and stamp rely on.
class GenerateTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::path(testing::TempDir()) /
                ("assetgen_run_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Outputs left by an earlier execution of the same test would make the first run skip
        // files it is expected to build.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        options_.manifest = root_ / "manifest.txt";
        options_.outDir = root_ / "out";
        options_.svgDir = root_ / "svg";
        options_.jobs = 2;
        options_.quiet = true;
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // generate reads it. Opening truncates, so each call replaces the whole manifest.
    void writeManifest(const std::string& text) { std::ofstream(options_.manifest) << text; }

    // Pass false when the run should report failure. The check is EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    GenerateReport run(bool expectOk = true) {
        GenerateReport report;
        EXPECT_EQ(generate(options_, report), expectOk);
        return report;
    }

    // Throws when the file is missing, so call it only after a run that built the file.
    std::filesystem::file_time_type stamp(const std::string& file) {
        return std::filesystem::last_write_time(options_.outDir / file);
    }

    std::filesystem::path root_;
    GenerateOptions options_;
};

const char* kTwoPictures =
    "picture | black.png | 4x3 | fill colour=#000000 | black\n"
    "picture | dot.png | 8x8 | dot colour=#ff0000 | a red dot\n";

TEST_F(GenerateTest, ASecondRunWithNothingChangedBuildsNothing) {
    writeManifest(kTwoPictures);
    const GenerateReport first = run();
    EXPECT_EQ(first.built, 2);
    EXPECT_EQ(first.skipped, 0);
    EXPECT_TRUE(std::filesystem::exists(options_.outDir / "black.png"));
    const auto before = stamp("dot.png");
    const GenerateReport second = run();
    EXPECT_EQ(second.built, 0);
    EXPECT_EQ(second.skipped, 2);
    EXPECT_EQ(stamp("dot.png"), before);
}

TEST_F(GenerateTest, AChangedRowRebuildsThatFileOnly) {
    writeManifest(kTwoPictures);
    run();
    const auto blackBefore = stamp("black.png");
    writeManifest(
        "picture | black.png | 4x3 | fill colour=#000000 | black\n"
        "picture | dot.png | 8x8 | dot colour=#00ff00 | a green dot\n");
    const GenerateReport report = run();
    EXPECT_EQ(report.built, 1);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(stamp("black.png"), blackBefore);
}

TEST_F(GenerateTest, OnlyAWhyNoteChangedRebuildsNothing) {
    writeManifest(kTwoPictures);
    run();
    writeManifest(
        "picture | black.png | 4x3 | fill colour=#000000 | black | a note for people\n"
        "picture | dot.png | 8x8 | dot colour=#ff0000 | a red dot\n");
    EXPECT_EQ(run().built, 0);
}

TEST_F(GenerateTest, ChangedCodeOfAKindRebuildsThatKind) {
    const auto code = root_ / "libpicture.a";
    std::ofstream(code) << "version 1";
    options_.codeFiles["picture"] = {code};
    writeManifest(kTwoPictures);
    run();
    // Both texts have the same length, so only a check that looks beyond the file's size can
    // notice the change.
    std::ofstream(code, std::ios::trunc) << "version 2";
    EXPECT_EQ(run().built, 2);
    // The rebuild must also record the new state of the code, or both pictures would be built
    // again on every run.
    EXPECT_EQ(run().built, 0);
}

TEST_F(GenerateTest, ADeletedOutputIsBuiltAgain) {
    writeManifest(kTwoPictures);
    run();
    std::filesystem::remove(options_.outDir / "dot.png");
    EXPECT_EQ(run().built, 1);
    EXPECT_TRUE(std::filesystem::exists(options_.outDir / "dot.png"));
}

TEST_F(GenerateTest, ARowDroppedFromTheManifestLosesItsFile) {
    writeManifest(kTwoPictures);
    run();
    writeManifest("picture | black.png | 4x3 | fill colour=#000000 | black\n");
    run();
    EXPECT_TRUE(std::filesystem::exists(options_.outDir / "black.png"));
    EXPECT_FALSE(std::filesystem::exists(options_.outDir / "dot.png"));
}

TEST_F(GenerateTest, AFailedRowFailsTheRunKeepsTheOthersAndIsTriedAgain) {
    // The extra row is well formed, with five fields and a valid size, so it gets past the parser
    // and fails only when it is built.
    writeManifest(std::string(kTwoPictures) +
                  "picture | broken.png | 8x8 | no-such-recipe | nothing\n");
    const GenerateReport first = run(false);
    EXPECT_EQ(first.built, 2);
    EXPECT_EQ(first.failed, 1);
    EXPECT_FALSE(std::filesystem::exists(options_.outDir / "broken.png"));
    // A failure must not be remembered as done: the two good files are skipped, the broken one is
    // attempted and counted again.
    const GenerateReport second = run(false);
    EXPECT_EQ(second.skipped, 2);
    EXPECT_EQ(second.failed, 1);
}

TEST_F(GenerateTest, AManifestErrorBuildsNothing) {
    // A row that does not parse stops the whole run, so even the two good rows produce no file.
    writeManifest(std::string(kTwoPictures) + "picture | bad.png | 8 | fill | no size\n");
    const GenerateReport report = run(false);
    EXPECT_EQ(report.built, 0);
    EXPECT_FALSE(std::filesystem::exists(options_.outDir / "black.png"));
}

TEST_F(GenerateTest, APanelIsRedrawnWhenTheSentenceOfItsVoiceChanges) {
    // No row for hello.mp3 exists yet, and the run must still succeed. Adding that row later
    // leaves the panel's own row untouched, so the panel is rebuilt only if its up-to-date check
    // covers the voice's sentence too.
    writeManifest(
        "picture | pop.png | 300x120 | story voice=hello.mp3 | caption of the voice\n"
        "picture | other.png | 8x8 | dot | unrelated\n");
    run();
    writeManifest(
        "picture | pop.png | 300x120 | story voice=hello.mp3 | caption of the voice\n"
        "picture | other.png | 8x8 | dot | unrelated\n"
        "sound | hello.mp3 | - | click | Hello there, doctor.\n");
    const GenerateReport report = run();
    EXPECT_EQ(report.skipped, 1);  // other.png
    EXPECT_EQ(report.built, 2);    // the panel, and the sound row itself
}

}  // namespace
}  // namespace assetgen

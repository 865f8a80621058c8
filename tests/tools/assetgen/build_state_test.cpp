// Input hashes and the state file that lets a generation run skip up-to-date files.
#include "tools/assetgen/build_state.h"

#include <gtest/gtest.h>

#include <fstream>

namespace assetgen {
namespace {

// Pins down the hash and the state file by which a generation run recognises up-to-date files. The
// tests share one folder under the test temp directory, which may still hold files of an earlier
// run, so each test uses file names of its own and writes them before reading.
std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "assetgen_state";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(Hash, FieldBoundariesCountSoMovedTextChangesTheHash) {
    // Both sides join to "abc", so hashing the bare text without the field boundaries would make
    // them equal.
    EXPECT_NE(Hash().add("ab").add("c").value(), Hash().add("a").add("bc").value());
    EXPECT_EQ(Hash().add("ab").add("c").value(), Hash().add("ab").add("c").value());
}

TEST(Hash, AFileHashesByContentAndAMissingFileDiffersFromAnEmptyOne) {
    const auto path = scratch("input.svg");
    std::ofstream(path) << "<svg/>";
    const auto withContent = Hash().addFile(path).value();
    EXPECT_EQ(withContent, Hash().add("<svg/>").value());
    // The temporary stream closes at the end of the statement, so the file is already empty on
    // disk when it is hashed next.
    std::ofstream(path, std::ios::trunc);
    const auto empty = Hash().addFile(path).value();
    EXPECT_NE(empty, withContent);
    std::filesystem::remove(path);
    EXPECT_NE(Hash().addFile(path).value(), empty);
}

TEST(BuildState, RoundTripsFileNamesWithSpaces) {
    const auto path = scratch("state");
    // The second value has all 64 bits set, so a hash cut short or read as signed would show up.
    const BuildState state = {{"Background music.mp3", 0x1234abcdULL},
                              {"Upperr Part.png", 0xffffffffffffffffULL},
                              {"a.png", 1}};
    ASSERT_TRUE(writeBuildState(path, state));
    EXPECT_EQ(readBuildState(path), state);
}

TEST(BuildState, DamagedLinesAreDroppedAndAMissingFileIsEmpty) {
    const auto path = scratch("damaged");
    // Hashes are read as hexadecimal, so "12" means 0x12, which is 18. The line with a bad hash,
    // the one without a name and the blank one are dropped, yet the good line after them is still
    // read, and its name keeps its space.
    std::ofstream(path) << "12 good.png\nnot-a-hash bad.png\n34\n\n56 also good.png\n";
    const BuildState state = readBuildState(path);
    EXPECT_EQ(state, (BuildState{{"good.png", 0x12}, {"also good.png", 0x56}}));
    // No test may create a file of this name, or the missing-file case is lost.
    EXPECT_TRUE(readBuildState(scratch("never-written")).empty());
}

}  // namespace
}  // namespace assetgen

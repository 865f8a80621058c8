// Outside files: what stands in a file's place is named by its kind and never waited on or
// read without end.
#include "engine/base/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named by process id and test name so that tests running side by
// side do not meet, and removes it with its contents afterwards.
class OutsideFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("carewynd-outside-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const std::string& name, const std::string& bytes) const {
        const fs::path path = folder_ / name;
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path folder_;
};

TEST_F(OutsideFiles, ARegularFileIsReadWholeAndAnythingElseIsRefusedByItsKind) {
    const std::string fifo = (folder_ / "fifo").string();
    // Must succeed before the table is used; without the FIFO its row would report a missing file
    // instead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string error;  // empty: read
        bool missing;
    } cases[] = {
        {file("plain.txt", "two\nlines\n"), "", false},
        {file("empty.txt", ""), "", false},
        {(folder_ / "nowhere.txt").string(), "is missing", true},
        {folder_.string(), "is a folder, not a file", false},
        // Without a writer a plain open of a FIFO would wait for ever.
        {fifo, "is a FIFO, not a file", false},
        {"/dev/zero", "is a device, not a file", false},
        // The system's own reason (also as root, who may open any file).
        {file("plain2.txt", "x") + "/below", "cannot be opened (Not a directory)", false},
        {file("large.txt", std::string(1025, 'x')), "is larger than 1 KiB", false},
    };
    for (const auto& c : cases) {
        // The limit is 1024 bytes and large.txt holds 1025, one too many. /dev/zero never ends, so
        // it has to be refused by its kind and not by reading up to a limit.
        const engine::OutsideFileBytes read = engine::readOutsideFile(c.path, 1024);
        EXPECT_EQ(read.error, c.error) << c.path;
        EXPECT_EQ(read.missing, c.missing) << c.path;
        if (c.error.empty()) {
            // Reads the same file again in binary mode, so line ends are compared byte for byte.
            std::ifstream in(c.path, std::ios::binary);
            EXPECT_EQ(read.bytes, std::string(std::istreambuf_iterator<char>(in), {})) << c.path;
        } else {
            EXPECT_EQ(read.bytes, "") << c.path;
        }
    }
}

TEST_F(OutsideFiles, AFileNobodyMayReadSaysSo) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files of any mode";
    }
    const std::string locked = file("locked.png", "x");
    ::chmod(locked.c_str(), 0);
    // Mode 0 blocks opening the file, not deleting it: removal depends on the folder's
    // permissions, so TearDown still works.
    EXPECT_EQ(engine::OutsideFile::open(locked).error(), "cannot be opened (Permission denied)");
}

TEST_F(OutsideFiles, AnOpenedFileGivesItsSizeAndAStreamThatReadsIt) {
    engine::OutsideFile opened = engine::OutsideFile::open(file("sound.mp3", "ID3"));
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(opened.size(), 3u);
    // Taking the stream hands over ownership, so the test has to close it itself.
    std::FILE* stream = opened.takeStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(opened.ok());  // the stream owns it now
    // Room for one byte more than the file holds: asking for 4 and getting 3 shows the stream ends
    // there, and the untouched zero ends the string for the comparison below.
    char bytes[4] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stream), 3u);
    EXPECT_STREQ(bytes, "ID3");
    std::fclose(stream);
}

}  // namespace

// A stored file reads back what was written, refuses what is too long, and a failed write
// leaves the old contents whole.
#include "engine/storage/stored_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using Status = engine::StoredFile::Status;

// Works on real files in a temporary folder, writing through the object that fileInFolder gives
// and checking either through its read or, for a plain look at the disk, through contents. SetUp
// names the folder and clears it but does not create it, so the first write has to. TearDown
// removes what the test left. Failures come back as a status or as text in why, which is searched
// for the name of the path at fault.
class StoredFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together give tests running at the same time in separate
        // processes a folder each.
        folder_ = fs::temp_directory_path() /
                  ("carewynd-store-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string contents(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder_;
};

TEST_F(StoredFileTest, AWriteMakesTheFolderAndReadsBackWholeAndAnotherReplacesIt) {
    auto file = engine::fileInFolder(folder_ / "deeper", "settings.txt");
    std::string bytes;
    // Missing is the answer even while the folder itself does not exist yet.
    EXPECT_EQ(file->read(100, bytes), Status::Missing);
    std::string why;
    ASSERT_TRUE(file->write("first\n", why)) << why;
    ASSERT_TRUE(file->write("second\n", why)) << why;
    EXPECT_EQ(file->read(100, bytes), Status::Read);
    EXPECT_EQ(bytes, "second\n");
    EXPECT_EQ(file->where(), (folder_ / "deeper" / "settings.txt").string());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "deeper"), {}), 1);
}

TEST_F(StoredFileTest, ALongerFileThanAskedIsNotReadAndAFolderInItsPlaceIsUnreadable) {
    auto file = engine::fileInFolder(folder_, "settings.txt");
    std::string why, bytes;
    ASSERT_TRUE(file->write(std::string(101, 'x'), why)) << why;
    // The limit is inclusive: 101 bytes are TooLarge for a limit of 100 and are read with a limit
    // of 101.
    EXPECT_EQ(file->read(100, bytes), Status::TooLarge);
    EXPECT_EQ(file->read(101, bytes), Status::Read);

    // Something does exist at this path, so the answer has to differ from Missing.
    fs::create_directories(folder_ / "folder.txt");
    EXPECT_EQ(engine::fileInFolder(folder_, "folder.txt")->read(100, bytes), Status::Unreadable);
}

TEST_F(StoredFileTest, AWriteThatFailsKeepsTheOldContentsAndSaysWhy) {
    auto file = engine::fileInFolder(folder_, "settings.txt");
    std::string why;
    ASSERT_TRUE(file->write("old\n", why)) << why;
    // A folder where the new contents would go first: the write cannot start (for root too).
    fs::create_directories(folder_ / "settings.txt.new");
    EXPECT_FALSE(file->write("new\n", why));
    EXPECT_NE(why.find("settings.txt"), std::string::npos) << why;
    EXPECT_EQ(contents(folder_ / "settings.txt"), "old\n");

    // A file where the folder should be.
    std::ofstream(folder_ / "plain") << "x";
    EXPECT_FALSE(engine::fileInFolder(folder_ / "plain", "settings.txt")->write("new\n", why));
    EXPECT_NE(why.find("plain"), std::string::npos) << why;
}

TEST_F(StoredFileTest, SettingAsideKeepsTheContentsAsBadAndLeavesTheFileMissing) {
    auto file = engine::fileInFolder(folder_, "settings.txt");
    std::string why, bytes;
    ASSERT_TRUE(file->write("garbage", why)) << why;
    ASSERT_TRUE(file->setAside(why)) << why;
    EXPECT_EQ(file->read(100, bytes), Status::Missing);
    EXPECT_EQ(contents(folder_ / "settings.txt.bad"), "garbage");
}

}  // namespace

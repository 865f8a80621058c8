/*
 * Checks which addresses are handed to the system's opener and how. A small script takes the
 * opener's place at the front of the PATH and writes down what it was given, so no real browser
 * starts and the test can read the exact arguments. As the opener is a separate process, tests
 * wait for its output file instead of expecting it at once. The old PATH and the temporary folder
 * are restored and removed after each test.
 */
#include "platform/desktop/browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Puts a stand-in "xdg-open" first on the PATH that writes its argument count and
// arguments, one a line, to a file.
class Browser : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("carewynd-browser-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        const fs::path opener = folder_ / "xdg-open";
        // The script writes to args.tmp and then renames it, so once args exists it is complete
        // and a waiting test cannot read half of it.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                     (folder_ / "args.tmp").string() + "\"\nmv \"" +
                                     (folder_ / "args.tmp").string() + "\" \"" + args().string() +
                                     "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH");
        setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(folder_);
    }

    fs::path args() const { return folder_ / "args"; }

    // What the stand-in received, once it has run (empty if it never did).
    std::string received() const {
        // The limit keeps a test from hanging if the opener never runs; normally the wait ends
        // within a few polls.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(args()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(args());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::string oldPath_;
};

TEST_F(Browser, PassesTheAddressAsOneArgumentThatNoShellInterprets) {
    // A shell would run both touches; the opener must see the address as it stands.
    const std::string url = "https://example.com/a;touch$IFS'pwned'&$(touch$IFS'pwned')";
    ASSERT_TRUE(desktop::openInBrowser(url));
    // The leading 1 is the argument count, which shows that the address was not split.
    EXPECT_EQ(received(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(Browser, RefusesAddressesThatAreNotHttpOrHttpsWithoutStartingAnything) {
    for (const char* url : {"file:///etc/passwd", "https://example.com/a b", "-h", ""}) {
        EXPECT_FALSE(desktop::openInBrowser(url)) << url;
    }
    // Gives an opener started by mistake time to leave its file; checking at once could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(args()));
}

TEST_F(Browser, AMissingOpenerIsReportedOnceAndRefused) {
    // This folder does not exist, so no opener can be found; TearDown puts the PATH back.
    setenv("PATH", (folder_ / "empty").c_str(), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(desktop::openInBrowser("https://example.com/"));
    EXPECT_FALSE(desktop::openInBrowser("https://example.com/"));
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("could not start xdg-open"), std::string::npos) << warnings;
    // Searching from index 1 skips a warning at the very start, so a match would be a second one.
    EXPECT_EQ(warnings.find("warning:", 1), std::string::npos) << warnings;
}

}  // namespace

// The parents' gate, corner and kept record through the real executable: a child's random
// taps never open a web page, the right answer does, and what a parent sets or a child
// earns is there in the next run, whatever state the kept file is in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using carewynd::testing::readLines;
using carewynd::testing::startChild;
using carewynd::testing::waitForChild;

// Where the game draws them (design units).
constexpr int kParentsX = 704, kParentsY = 962;
constexpr int kMoreGamesX = 592, kMoreGamesY = 468;
constexpr int kAnswerX[3] = {194, 384, 574};
constexpr int kAnswerY = 420;
constexpr int kStepX[5] = {210, 325, 440, 555, 670};
constexpr int kMusicRowY = 800, kVoiceRowY = 640;

struct Played {
    int status = -1;
    std::vector<std::string> out, err;

    // Trace lines whose event (after the time) starts with `event`.
    int count(const std::string& event) const {
        return static_cast<int>(std::count_if(err.begin(), err.end(), [&](const std::string& l) {
            const auto space = l.find(' ');
            return space != std::string::npos && l.compare(space + 1, event.size(), event) == 0;
        }));
    }
    bool says(const std::string& words) const {
        return std::any_of(err.begin(), err.end(), [&](const std::string& l) {
            return l.find(words) != std::string::npos;
        });
    }
};

std::string tail(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i) {
        text += "  " + lines[i] + "\n";
    }
    return text;
}

class ParentsCli : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("carewynd-parents-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Starts carewynd --headless --trace on the script (none when empty); wait() collects
    // it.
    pid_t start(const std::string& name, const std::string& script,
                std::vector<std::string> extra = {}) {
        const std::string base = (folder_ / name).string();
        std::vector<std::string> args = {CAREWYND_EXECUTABLE, "--headless", "--trace", "--assets",
                                         CAREWYND_ASSET_DIR};
        if (!script.empty()) {
            std::ofstream(base + ".txt") << script;
            args.insert(args.end(), {"--input", base + ".txt"});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        return startChild(args, {"", base + ".out", base + ".err"});
    }
    Played wait(const std::string& name, pid_t pid) {
        Played run;
        run.status = waitForChild(pid);
        const std::string base = (folder_ / name).string();
        run.out = readLines(base + ".out");
        run.err = readLines(base + ".err");
        return run;
    }
    Played run(const std::string& name, const std::string& script,
               std::vector<std::string> extra = {}) {
        return wait(name, start(name, script, std::move(extra)));
    }

    // Which of the three answers is right for the gate the seed's first opening shows,
    // found as a parent would by trying each (three runs from the same start).
    int rightAnswer(const std::string& seed) {
        pid_t pids[3];
        for (int i = 0; i < 3; ++i) {
            pids[i] = start("probe" + std::to_string(i), openAndAnswer(i), {"--seed", seed});
        }
        int right = -1;
        for (int i = 0; i < 3; ++i) {
            if (wait("probe" + std::to_string(i), pids[i]).count("gate pass") == 1) {
                EXPECT_EQ(right, -1) << "two answers passed";
                right = i;
            }
        }
        EXPECT_GE(right, 0) << "no answer passed the gate";
        return right;
    }

    // The parents' button, a grown-up's moment to read the sum, then the answer.
    static std::string openAndAnswer(int answer, int openX = kParentsX, int openY = kParentsY) {
        return "wait 2\ntap " + std::to_string(openX) + " " + std::to_string(openY) +
               "\nwait 1.5\ntap " + std::to_string(kAnswerX[answer]) + " " +
               std::to_string(kAnswerY) + "\nwait 1\n";
    }

    fs::path folder_;
};

// A young child: quick taps anywhere, on the buttons and the gate's card most of all,
// and now and then several fingers at once.
std::string childTaps(unsigned seed, int taps) {
    std::mt19937 random(seed);
    auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    std::string script;
    auto point = [&] {
        const int where = uniform(0, 99);
        int x, y;
        if (where < 25) {  // the buttons that open the gate
            const bool parents = uniform(0, 1) == 0;
            x = parents ? kParentsX + uniform(-48, 48) : kMoreGamesX + uniform(-130, 130);
            y = parents ? kParentsY + uniform(-48, 48) : kMoreGamesY + uniform(-50, 50);
        } else if (where < 65) {  // the gate's card, its answers and close button
            x = uniform(64, 704);
            y = uniform(260, 820);
        } else {
            x = uniform(0, 767);
            y = uniform(0, 1023);
        }
        return std::to_string(x) + " " + std::to_string(y);
    };
    for (int i = 0; i < taps; ++i) {
        if (uniform(0, 9) == 0) {
            std::string fingers = point();
            const int more = uniform(1, 3);
            for (int f = 1; f <= more; ++f) {
                fingers += " " + std::to_string(f) + ": " + point();
            }
            script += "down " + fingers + "\nwait 0.05\nup " + fingers + "\n";
        } else {
            script += "tap " + point() + "\n";
        }
        char wait[32];
        std::snprintf(wait, sizeof wait, "wait %.3f\n", uniform(1, 36) / 60.0);
        script += wait;
    }
    return script;
}

TEST_F(ParentsCli, AChildsTenThousandQuickTapsOverTheTitleGateAndCornerNeverOpenAPage) {
    constexpr int kTaps = 10000;
    const std::vector<std::string> seeds = {"1", "2", "3"};
    std::vector<pid_t> pids;
    for (const std::string& seed : seeds) {
        const unsigned n = static_cast<unsigned>(std::stoul(seed));
        pids.push_back(start("title" + seed, childTaps(n, kTaps), {"--seed", seed}));
        // The same fingers in the parents' corner, left open by a grown-up.
        pids.push_back(start("corner" + seed,
                             openAndAnswer(rightAnswer(seed)) + childTaps(n + 100, kTaps),
                             {"--seed", seed}));
    }
    for (std::size_t i = 0; i < pids.size(); ++i) {
        const std::string name = (i % 2 == 0 ? "title" : "corner") + seeds[i / 2];
        const Played child = wait(name, pids[i]);
        ASSERT_EQ(child.status, 0) << name << "\n" << tail(child.err);
        EXPECT_EQ(child.count("url "), 0) << name << "\n" << tail(child.err);
        EXPECT_EQ(child.count("gate pass"), i % 2 == 0 ? 0 : 1) << name;
        // The gate was in front of them, again and again.
        EXPECT_GE(child.count("gate open"), 3) << name;
        std::printf("%s: %d taps, gate opened %d times, %d wrong answers, %d url lines\n",
                    name.c_str(), kTaps, child.count("gate open"), child.count("gate fail"),
                    child.count("url "));
    }
}

TEST_F(ParentsCli, ASlowChildPassesAtMostOneTryInThreeAndWaitsAfterEachWrongAnswer) {
    // Taps with pauses long enough for the gate to take them: each is a real try.
    std::mt19937 random(9);
    auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    std::string script = "wait 2\n";
    for (int i = 0; i < 300; ++i) {
        script += "tap " + std::to_string(kMoreGamesX) + " " + std::to_string(kMoreGamesY) +
                  "\nwait " + std::to_string(uniform(11, 20) / 10.0) + "\ntap " +
                  std::to_string(kAnswerX[uniform(0, 2)]) + " " + std::to_string(kAnswerY) +
                  "\nwait " + std::to_string(uniform(1, 40) / 10.0) + "\n";
    }
    const Played child = run("slow", script, {"--seed", "5"});
    ASSERT_EQ(child.status, 0) << tail(child.err);
    const int passes = child.count("gate pass"), fails = child.count("gate fail");
    std::printf("slow child: %d tries, %d passed\n", passes + fails, passes);
    ASSERT_GT(passes + fails, 100);
    EXPECT_LT(passes, (passes + fails) * 0.42);
    EXPECT_EQ(child.count("url "), passes);
    // A try right after a wrong answer finds the gate shut: fewer openings than taps.
    EXPECT_LT(child.count("gate open"), 300);
}

TEST_F(ParentsCli, TheRightAnswerAfterMoreGamesOpensTheStorePageOnce) {
    pid_t pids[3];
    for (int i = 0; i < 3; ++i) {
        pids[i] = start("more" + std::to_string(i), openAndAnswer(i, kMoreGamesX, kMoreGamesY),
                        {"--seed", "4"});
    }
    int pages = 0;
    for (int i = 0; i < 3; ++i) {
        const Played child = wait("more" + std::to_string(i), pids[i]);
        ASSERT_EQ(child.status, 0) << tail(child.err);
        EXPECT_EQ(child.count("gate open"), 1);
        EXPECT_EQ(child.count("gate pass") + child.count("gate fail"), 1);
        EXPECT_EQ(child.count("url "), child.count("gate pass"));
        pages += child.count("url https://example.com/carewynd");
    }
    EXPECT_EQ(pages, 1);
}

TEST_F(ParentsCli, ASoundSettingAndAStickerAreThereInTheNextRun) {
    const std::string config = (folder_ / "config").string();
    const Played set =
        run("set",
            openAndAnswer(rightAnswer("6")) + "tap " + std::to_string(kStepX[0]) + " " +
                std::to_string(kMusicRowY) + "\nwait 0.5\ntap " + std::to_string(kStepX[2]) + " " +
                std::to_string(kVoiceRowY) + "\nwait 0.5\n",
            {"--seed", "6", "--config", config});
    ASSERT_EQ(set.status, 0) << tail(set.err);
    EXPECT_TRUE(set.says(" settings music=0 voice=2")) << tail(set.err);

    const Played earned = run("earn", "", {"--autoplay", "laser", "--config", config});
    ASSERT_EQ(earned.status, 0) << tail(earned.err);
    EXPECT_EQ(earned.count("sticker laser"), 1);

    // The next run starts with them, and the selection shows the laser's star.
    const std::string lookAtSelection = "wait 1.5\ntap 584 608\nwait 1.5\ntap-on Lvl_sticker.png\n";
    const Played next = run("next", lookAtSelection, {"--config", config});
    ASSERT_EQ(next.status, 0) << tail(next.err);
    EXPECT_EQ(next.err.front(), "0.000 settings music=0 voice=2");
    EXPECT_FALSE(next.says("not on the screen")) << tail(next.err);

    // Without --config a headless run keeps nothing.
    const Played fresh = run("fresh", lookAtSelection);
    EXPECT_EQ(fresh.err.front(), "0.000 settings music=4 voice=4");
    EXPECT_TRUE(fresh.says("Lvl_sticker.png is not on the screen")) << tail(fresh.err);
}

TEST_F(ParentsCli, AnUnusableSettingsFileGivesTheDefaultsAWarningNamingItAndIsKeptAside) {
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"corrupt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"truncated", "carewynd-rec"},
        {"wrong types", "carewynd-record 1\nmusic loud\nvoice 2\n"},
        {"newer", "carewynd-record 7\nmusic 1\n"},
        {"oversized", "carewynd-record 1\n" + std::string(100000, '\n')},
    };
    for (const auto& c : cases) {
        const fs::path config = folder_ / c.name;
        fs::create_directories(config);
        std::ofstream(config / "settings.txt", std::ios::binary) << c.contents;
        const Played child = run("bad", "wait 1\n", {"--config", config.string()});
        ASSERT_EQ(child.status, 0) << c.name << "\n" << tail(child.err);
        EXPECT_TRUE(child.says("0.000 settings music=4 voice=4")) << c.name;
        EXPECT_TRUE(child.says("scene run MainScreen")) << c.name;
        EXPECT_TRUE(child.says((config / "settings.txt").string() + " is not usable"))
            << c.name << "\n"
            << tail(child.err);
        std::ifstream aside(config / "settings.txt.bad", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.contents) << c.name;
    }
}

TEST_F(ParentsCli, AFolderThatCannotBeWrittenWarnsOnceAndTheGamePlaysOn) {
    // A file where the folder would be made: no one can write there, root included.
    std::ofstream(folder_ / "plain") << "x";
    const std::string config = (folder_ / "plain" / "carewynd").string();
    const Played child =
        run("unwritable",
            openAndAnswer(rightAnswer("8")) + "tap " + std::to_string(kStepX[1]) + " " +
                std::to_string(kMusicRowY) + "\nwait 0.5\ntap " + std::to_string(kStepX[3]) + " " +
                std::to_string(kVoiceRowY) + "\nwait 0.5\n",
            {"--seed", "8", "--config", config});
    ASSERT_EQ(child.status, 0) << tail(child.err);
    EXPECT_TRUE(child.says("settings music=1 voice=3")) << tail(child.err);
    const int warnings = static_cast<int>(std::count_if(
        child.err.begin(), child.err.end(),
        [](const std::string& l) { return l.find("cannot be saved") != std::string::npos; }));
    EXPECT_EQ(warnings, 1) << tail(child.err);
    EXPECT_TRUE(child.says(config)) << tail(child.err);
}

}  // namespace

// The manifest covers every asset name the game's code can ask for: the string
// literals ending in .png, .mp3 or .plist under app/, ui/ and procedures/, with
// every %d format expanded over the numbers the game fills it with (the table below).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace {

std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> numbers;
    for (const auto& part : parts) {
        numbers.insert(numbers.end(), part.begin(), part.end());
    }
    return numbers;
}

// The numbers each picture, sound or particle format of the game is filled with.
// A new format in the code needs its row here (and its files in the manifest).
const std::map<std::string, std::vector<int>>& formatNumbers() {
    static const std::map<std::string, std::vector<int>> table = {
        {"LaserView_popUp_%d.png", join({range(1, 13), {15}, range(18, 24)})},
        {"Gate_digit_%d.png", range(0, 9)},
        {"PC_level_%d.png", range(0, 4)},
        {"PC_level_%d_on.png", range(0, 4)},
        {"LV_MainTools_%d.png", range(1, 6)},
        {"LV_MainToolsSupport_%d.png", range(1, 6)},
        {"LG_PopText_%d.png", join({range(1, 13), {15}, range(17, 35), range(37, 39)})},
        {"LG_MainTool_%d.png", range(1, 9)},
        {"LG_MainToolBack_%d.png", range(1, 9)},
        {"LG_RoundMachins_%d.png", range(1, 3)},
        {"Eye_PopText_%d.png", join({range(1, 6), range(8, 30), range(32, 34)})},
        {"EyeButtonMain_%d.png", range(1, 8)},
        {"EyeButtonBack_%d.png", range(1, 8)},
        {"EyeInjection_Anim_%d.png", range(1, 8)},
        {"Rec_Text_1_%d.png", range(1, 7)},
        {"Rec_Vocal1_%d.mp3", range(1, 6)},
        {"DentalBrac_PopText_%d.png", join({range(1, 26), range(28, 38)})},
        {"DV_MainTool_%d.png", range(1, 10)},
        {"DV_MainToolBack_%d.png", range(1, 10)},
        {"DV_Polisher_%d.png", range(1, 4)},
        {"OpenJaw_%d.png", {1, 3}},
        {"molarband_side%d.png", {1, 2}},
        {"BladerCut%d.png", {1, 2}},
        {"archwire_%d.png", {1, 2}},
        {"Chaku_%d.png", range(1, 4)},
        {"Level_%d.png", range(1, 4)},
        {"WD_Welldone_%d.png", range(1, 4)},
        {"setting_%d.png", {2}},
    };
    return table;
}

// The string literals of a C++ source, with adjacent literals ("a" "b") joined as the
// compiler joins them; comments and character literals are skipped.
std::vector<std::string> stringLiterals(const std::string& source) {
    std::vector<std::string> literals;
    bool joinNext = false;  // only blanks and comments since the last literal ended
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            i = i == std::string::npos ? source.size() : i;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            i = i == std::string::npos ? source.size() : i + 2;
        } else if (c == '"' || c == '\'') {
            std::string text;
            ++i;
            while (i < source.size() && source[i] != c && source[i] != '\n') {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    ++i;
                }
                text += source[i++];
            }
            ++i;
            if (c == '\'') {
                joinNext = false;
            } else if (joinNext && !literals.empty()) {
                literals.back() += text;
            } else {
                literals.push_back(text);
            }
            joinNext = c == '"';
        } else {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                joinNext = false;
            }
            ++i;
        }
    }
    return literals;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every string literal naming an asset file in the C++ files under `dirs`. A bare
// extension (".png", a suffix the code appends to a path) names no file.
std::set<std::string> assetLiterals(const std::filesystem::path& root,
                                    const std::vector<std::string>& dirs) {
    std::set<std::string> names;
    for (const auto& dir : dirs) {
        if (!std::filesystem::is_directory(root / dir)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            for (const auto& literal : stringLiterals(text.str())) {
                if (literal.front() != '.' &&
                    (endsWith(literal, ".png") || endsWith(literal, ".mp3") ||
                     endsWith(literal, ".plist"))) {
                    names.insert(literal);
                }
            }
        }
    }
    return names;
}

// The file names a literal stands for, or an error when it is a format the table
// does not know.
std::vector<std::string> expand(const std::string& literal, std::string& error) {
    const auto at = literal.find("%d");
    if (at == std::string::npos) {
        return {literal};
    }
    const auto found = formatNumbers().find(literal);
    if (found == formatNumbers().end()) {
        error = "\"" + literal + "\" is a format with no numbers in formatNumbers()";
        return {};
    }
    std::vector<std::string> files;
    for (const int n : found->second) {
        files.push_back(literal.substr(0, at) + std::to_string(n) + literal.substr(at + 2));
    }
    return files;
}

TEST(CodeNames, EveryAssetTheGameNamesIsInTheManifest) {
    const assetgen::Manifest manifest = assetgen::readManifest(CAREWYND_MANIFEST);
    ASSERT_TRUE(manifest.errors.empty());
    for (const auto& literal : assetLiterals(CAREWYND_SOURCE_DIR, {"app", "ui", "procedures"})) {
        std::string error;
        for (const auto& file : expand(literal, error)) {
            EXPECT_NE(manifest.find(file), nullptr) << file << " (from \"" << literal << "\")";
        }
        EXPECT_EQ(error, "");
    }
}

TEST(CodeNames, EveryFormatNumberHasItsFileInTheManifest) {
    const assetgen::Manifest manifest = assetgen::readManifest(CAREWYND_MANIFEST);
    for (const auto& [format, numbers] : formatNumbers()) {
        std::string error;
        for (const auto& file : expand(format, error)) {
            EXPECT_NE(manifest.find(file), nullptr) << file;
        }
    }
}

TEST(CodeNames, TheScannerFindsLiteralsAndExpandsFormats) {
    const auto root = std::filesystem::path(testing::TempDir()) / "code_names";
    std::filesystem::create_directories(root / "ui" / "deep");
    std::ofstream(root / "ui" / "deep" / "scene.cpp")
        << "auto a = \"MS_bg.png\"; auto b = \"Level_%d.png\"; char q = '\"';\n"
        << "play(\"Background \" // the music\n  \"music.mp3\"); load(\"x.plist\");\n"
        << "log(\"not an asset\"); path + \".png\"; /* \"in a comment.png\" */\n";
    std::ofstream(root / "ui" / "notes.txt") << "\"ignored.png\"";
    const auto found = assetLiterals(root, {"app", "ui"});
    EXPECT_EQ(found, (std::set<std::string>{"MS_bg.png", "Level_%d.png", "Background music.mp3",
                                            "x.plist"}));
    std::string error;
    EXPECT_EQ(
        expand("Level_%d.png", error),
        (std::vector<std::string>{"Level_1.png", "Level_2.png", "Level_3.png", "Level_4.png"}));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(expand("Unknown_%d.png", error).empty());
    EXPECT_NE(error, "");
}

}  // namespace

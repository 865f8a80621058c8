// The opaque interior: the largest block of fully opaque texels, whatever shape the
// opaque texels make around it.
#include "engine/image/opaque_interior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TexelRect;

// Rows of '#' (opaque), '+' (nearly opaque) and '.' (clear), top row first.
engine::Texture pictureOf(const std::vector<std::string>& rows) {
    engine::Texture t;
    t.height = static_cast<int>(rows.size());
    t.width = static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        for (char c : row) {
            const std::uint32_t alpha = c == '#' ? 255 : c == '+' ? 254 : 0;
            t.pixels.push_back(alpha << 24 | (alpha / 2));
        }
    }
    return t;
}

TEST(OpaqueInterior, IsTheLargestBlockOfFullyOpaqueTexels) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        TexelRect expected;
    } cases[] = {
        {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
        {"nothing opaque", {"...", "+++"}, {}},
        {"a round shape: its widest block",
         {"..##..", ".####.", "######", "######", ".####.", "..##.."},
         {1, 1, 5, 5}},
        {"a nearly opaque texel splits it", {"####", "##+#", "####"}, {0, 0, 2, 3}},
        {"a tall thin block beats a short wide one",
         {"#.....", "#.....", "#.....", "#.....", "#.....", "#.####"},
         {0, 0, 1, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::findOpaqueInterior(pictureOf(c.rows)), c.expected) << c.what;
    }
}

}  // namespace

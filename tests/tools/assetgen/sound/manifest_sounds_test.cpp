// The sound and particle rows of the real manifest: every voice says what its name
// promises (or words written for it), speaks with the right doctor, and every row names
// a recipe the generator knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/sound/effects.h"
#include "tools/assetgen/sound/particles.h"
#include "tools/assetgen/sound/voice_text.h"

namespace assetgen {
namespace {

// Checks the manifest named by CAREWYND_MANIFEST as text, without generating or decoding a sound.
// It is parsed once, on first use, and shared by all the tests here; rowsOfKind returns pointers
// into that static object, so they stay valid for the whole run. The tests then split each row's
// look and compare it with the file name, the row's text or the recipe lists the generator offers.
const Manifest& manifest() {
    static const Manifest m = readManifest(CAREWYND_MANIFEST);
    return m;
}

std::vector<const ManifestRow*> rowsOfKind(const std::string& kind) {
    std::vector<const ManifestRow*> rows;
    for (const auto& row : manifest().rows) {
        if (row.kind == kind) {
            rows.push_back(&row);
        }
    }
    return rows;
}

bool contains(const std::vector<std::string_view>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ManifestSounds, ParsesAndHasSoundsAndParticles) {
    EXPECT_TRUE(manifest().errors.empty()) << manifest().errors.front();
    // With no rows of a kind, the loops in the other tests would pass without checking anything.
    EXPECT_FALSE(rowsOfKind("sound").empty());
    EXPECT_FALSE(rowsOfKind("particles").empty());
}

TEST(ManifestSounds, VoicesSayTheirFileNameUnlessTheirWordsAreWritten) {
    for (const auto* row : rowsOfKind("sound")) {
        const Look look = parseLook(row->look);
        if (look.recipe != "voice") {
            continue;
        }
        const std::string rule = sentenceFromFileName(row->file);
        // The presence of the words setting decides, not its value. With it the text must differ
        // from the name's sentence; without it the two must match exactly.
        if (look.settings.contains("words")) {
            EXPECT_NE(row->what, rule) << row->file << ": words=own but the name says the same";
            EXPECT_FALSE(row->what.empty()) << row->file;
        } else {
            EXPECT_EQ(row->what, rule) << row->file;
        }
        // A cut-short name ("...", "paragraph") must never be read out as it stands.
        EXPECT_EQ(row->what.find("..."), std::string::npos) << row->file;
        // Leaving out the first letter catches both Paragraph and paragraph. The misspelling
        // pragraph does not contain this text, so it has its own check.
        EXPECT_EQ(row->what.find("aragraph"), std::string::npos) << row->file;
        EXPECT_EQ(row->what.find("pragraph"), std::string::npos) << row->file;
    }
}

TEST(ManifestSounds, FemaleNamedVoicesUseTheFemaleSpeaker) {
    int female = 0;
    for (const auto* row : rowsOfKind("sound")) {
        const Look look = parseLook(row->look);
        // Cuts the four characters of .mp3, so a name such as scan-Female.mp3 is tested as
        // scan-Female.
        const std::string stem = row->file.substr(0, row->file.size() - 4);
        // The endings are compared as the files spell them, including Fmale and the short Fe, and
        // case matters.
        const bool named =
            stem.ends_with("Female") || stem.ends_with("Fmale") || stem.ends_with("Fe");
        if (look.recipe == "voice" && named) {
            EXPECT_EQ(look.get("speaker"), "slt") << row->file;
            ++female;
        }
    }
    // If the files were renamed, no ending might match and the loop would check nothing; this
    // minimum makes that visible.
    EXPECT_GE(female, 2);
}

TEST(ManifestSounds, EveryRowNamesARecipeTheGeneratorKnows) {
    const auto effects = effectRecipes();
    for (const auto* row : rowsOfKind("sound")) {
        const Look look = parseLook(row->look);
        // voice and music are accepted by name here, apart from the list that effectRecipes
        // returns.
        const bool known =
            look.recipe == "voice" || look.recipe == "music" || contains(effects, look.recipe);
        EXPECT_TRUE(known) << row->file << ": " << look.recipe;
    }
    // Texture names are gathered in a first pass over the rows, so a .plist row may stand before
    // the row of the texture it uses.
    std::set<std::string> textures;
    for (const auto* row : rowsOfKind("particles")) {
        const Look look = parseLook(row->look);
        if (row->file.ends_with(".png")) {
            EXPECT_EQ(look.recipe, "texture") << row->file;
            EXPECT_TRUE(contains(particleTextureShapes(), look.get("shape"))) << row->file;
            textures.insert(row->file);
        }
    }
    for (const auto* row : rowsOfKind("particles")) {
        const Look look = parseLook(row->look);
        if (row->file.ends_with(".plist")) {
            EXPECT_TRUE(contains(particleRecipes(), look.recipe)) << row->file;
            EXPECT_TRUE(textures.contains(look.get("texture")))
                << row->file << " names a texture without a row: " << look.get("texture");
        }
    }
}

}  // namespace
}  // namespace assetgen

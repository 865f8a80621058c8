// The particle files and textures, read back with the engine's own particle loader and
// run in its simulation: each effect loads, the completion burst ends by itself and
// the sprays keep going while they are shown.
#include "tools/assetgen/sound/particles.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"
#include "engine/image/texture_cache.h"
#include "engine/particles/particle_definition.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/plist.h"
#include "sound_test_support.h"

namespace assetgen {
namespace {

using testing::readFile;
using testing::TempFolder;

// Writes particle textures and files into a temporary folder and judges them mostly through the
// engine that loads them. writeAndLoad is the common path: it writes a texture, then a file naming
// it, and parses that file with a texture cache on the same folder. The tests then compare the
// loaded values or run an emitter in steps of a sixtieth of a second. The writers return an empty
// string on success and a message on failure. Each test has its own folder, in which a repeated
// write to one name replaces the file.
constexpr float kFrame = 1.0f / 60;

// Uses EXPECT, as gtest's ASSERT macros need a function returning void; a failed write is recorded
// and loading goes on. The cache ends with this function while callers still use the definition's
// texture, so the definition must keep the texture alive itself.
engine::ParticleDefinition writeAndLoad(const TempFolder& folder, std::string_view recipe,
                                        std::string_view shape) {
    const std::string texture = "particle_" + std::string(shape) + ".png";
    const std::string file = std::string(recipe) + ".plist";
    EXPECT_EQ(writeParticleTexture(shape, folder.path() / texture), "");
    EXPECT_EQ(writeParticleFile(recipe, texture, folder.path() / file), "");
    engine::TextureCache textures(folder.path().string());
    return engine::parseParticleDefinition(readFile(folder.path() / file), textures, file);
}

// A set drops order and repeats, so two files compare equal when they have the same keys, whatever
// their values.
std::set<std::string> dictKeys(const std::string& xml) {
    const auto parsed = engine::parsePlist(xml);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return {parsed.root.keys.begin(), parsed.root.keys.end()};
}

TEST(ParticleFiles, HaveExactlyTheKeysOfAnEditorFile) {
    const auto reference = dictKeys(readFile(CAREWYND_TESTDATA "/particles/sun.plist"));
    // An empty reference would make the comparison below meaningless, so it ends the test.
    ASSERT_FALSE(reference.empty());
    TempFolder folder;
    for (const auto recipe : particleRecipes()) {
        const auto out = folder.path() / "p.plist";
        ASSERT_EQ(writeParticleFile(recipe, "particle_puff.png", out), "") << recipe;
        // Equality works both ways: a key left out fails, and so does an extra one.
        EXPECT_EQ(dictKeys(readFile(out)), reference) << recipe;
    }
}

TEST(ParticleFiles, LoadWithTheirTextureInTheEngine) {
    TempFolder folder;
    for (const auto recipe : particleRecipes()) {
        const auto definition = writeAndLoad(folder, recipe, "puff");
        EXPECT_TRUE(definition.valid) << recipe;
        // Has to be an ASSERT, since the next line dereferences the texture.
        ASSERT_NE(definition.texture, nullptr) << recipe;
        EXPECT_FALSE(definition.texture->empty()) << recipe;
        EXPECT_GT(definition.emissionRate(), 0.0f) << recipe;
    }
}

TEST(ParticleFiles, CompletionBurstEndsByItselfAfterAFullBurst) {
    TempFolder folder;
    // A fixed seed makes whatever is drawn from the shared generator repeat from run to run, so
    // the frame and particle counts below do not vary by chance.
    engine::Random::shared().reseed(7);
    engine::ParticleEmitter burst(writeAndLoad(folder, "burst", "sparkle"));
    std::size_t most = 0;
    int frames = 0;
    // The cap of 600 frames, ten seconds, keeps a burst that never ends from hanging the test; the
    // isFinished check after the loop tells the two endings apart.
    while (!burst.isFinished() && frames < 60 * 10) {
        burst.update(kFrame);
        most = std::max(most, burst.particleCount());
        ++frames;
    }
    EXPECT_TRUE(burst.isFinished());
    // 120 frames in all. With the 0.3 s of emission, about 18 frames, some 100 are left for the
    // last sparkles to die out.
    EXPECT_LE(frames, 60 * 2) << "the burst should be over within two seconds";
    EXPECT_GE(most, 30u) << "a burst needs enough sparkles to read as one";
}

TEST(ParticleFiles, SpraysSmokeDropsAndSteamKeepEmittingWhileShown) {
    TempFolder folder;
    // Seeded once for the whole list, so each emitter carries on the sequence where the one before
    // stopped; reordering the recipes can change their draws.
    engine::Random::shared().reseed(7);
    for (const auto recipe : {"foam", "steam", "smoke", "drops", "shower"}) {
        engine::ParticleEmitter emitter(writeAndLoad(folder, recipe, "puff"));
        // 1200 steps, or twenty seconds shown. Both checks are needed afterwards: an emitter may
        // be active with no particle alive, or have leftovers while no longer active.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            emitter.update(kFrame);
        }
        EXPECT_TRUE(emitter.isActive()) << recipe;
        EXPECT_GT(emitter.particleCount(), 0u) << recipe;
    }
}

// Each effect as the manifest describes it, read back from the file the game loads: its
// colour's hue (a channel written under another channel's key shows here), whether it rises
// or falls, swells or shrinks, and that every particle fades as it ages.
TEST(ParticleFiles, ReadBackShowTheColourMotionAndGrowthEachEffectIsDescribedWith) {
    // Hues are told by how the channels compare, not by exact shades, so a colour can be tuned
    // without touching the test as long as its order holds.
    enum class Hue { Warm, White, PaleBlue, Grey, Blue };
    struct Case {
        const char* recipe;
        Hue hue;
        bool rises, swells;
    };
    const Case cases[] = {
        {"burst", Hue::Warm, false, false},    // coloured sparkles flying out and falling
        {"foam", Hue::White, false, true},     // sprayed down, each puff swelling as it lands
        {"steam", Hue::PaleBlue, true, true},  // cold mist rising slowly
        {"smoke", Hue::Grey, true, true},      // grey smoke curling up
        {"drops", Hue::Blue, false, false},    // eye drops falling
        {"shower", Hue::Blue, false, false},   // water droplets shooting up and falling back
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const engine::ParticleDefinition d = writeAndLoad(folder, c.recipe, "puff");
        ASSERT_TRUE(d.valid) << c.recipe;
        const engine::Color4F start = d.startColor;
        switch (c.hue) {
            case Hue::Warm:
                // Strict order, so red and blue swapped in the file would fail. The white and grey
                // cases have equal channels and cannot show such a swap.
                EXPECT_TRUE(start.r > start.g && start.g > start.b) << c.recipe;
                break;
            case Hue::White:
                EXPECT_TRUE(start.r == 1 && start.g == 1 && start.b == 1) << c.recipe;
                break;
            case Hue::PaleBlue:
                // Light but leaning to blue: 0.85, 0.95, 1 passes, while 0.7, 0.9, 1 fails for too
                // little red.
                EXPECT_TRUE(start.b >= start.g && start.g > start.r && start.r > 0.8f) << c.recipe;
                break;
            case Hue::Grey:
                // The upper bound keeps grey apart from white, whose channels are equal too.
                EXPECT_TRUE(start.r == start.g && start.g == start.b && start.r < 0.9f) << c.recipe;
                break;
            case Hue::Blue:
                EXPECT_TRUE(start.b > start.g && start.g > start.r) << c.recipe;
                break;
        }
        // Judged by gravity, not by launch speed, which is why the shower counts as falling though
        // it first shoots up. Both comparisons also pin the false cases: there gravity must not be
        // positive and the size must not grow.
        EXPECT_EQ(d.gravity.y > 0, c.rises) << c.recipe;
        EXPECT_EQ(d.finishSize > d.startSize, c.swells) << c.recipe;
        // Without a visible start the fade below would prove little: 0.02 falling to 0.01 fades as
        // well.
        EXPECT_GT(start.a, 0.4f) << c.recipe;
        EXPECT_LT(d.finishColor.a, start.a) << c.recipe << " does not fade as it ages";
    }
    // The completion: a 0.3 s burst of about 60 sparkles that glow (added to what is below).
    const engine::ParticleDefinition burst = writeAndLoad(folder, "burst", "sparkle");
    EXPECT_FLOAT_EQ(burst.duration, 0.3f);
    // Rate times duration is the number emitted: 200 a second for 0.3 s makes 60, and 55 to 65 is
    // accepted.
    EXPECT_NEAR(burst.emissionRate() * burst.duration, 60, 5);
    EXPECT_EQ(burst.blendSource, 770);
    EXPECT_EQ(burst.blendDestination, 1);
}

TEST(ParticleFiles, UnknownRecipesAndOddTextureNamesAreRefused) {
    TempFolder folder;
    const auto out = folder.path() / "p.plist";
    EXPECT_NE(writeParticleFile("fireworks", "particle_puff.png", out), "");
    EXPECT_NE(writeParticleFile("burst", "sub/dir.png", out), "");
    EXPECT_NE(writeParticleFile("burst", "a<b>.png", out), "");
    EXPECT_NE(writeParticleFile("burst", "particle_puff.jpg", out), "");
    EXPECT_NE(writeParticleTexture("heart", folder.path() / "t.png"), "");
    // Checked after all five refusals: each must come before anything is written, leaving not even
    // an empty file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ParticleTextures, AreSoftWhiteShapesOnTransparency) {
    TempFolder folder;
    for (const auto shape : particleTextureShapes()) {
        const std::string name = "particle_" + std::string(shape) + ".png";
        ASSERT_EQ(writeParticleTexture(shape, folder.path() / name), "") << shape;
        engine::TextureCache textures(folder.path().string());
        const auto texture = textures.get(name);
        ASSERT_NE(texture, nullptr) << shape;
        const auto pixel = [&](int x, int y) {
            // Pixels lie row by row from the top left, one 32-bit value each, with alpha in the
            // top byte.
            return texture->pixels[static_cast<std::size_t>(y * texture->width + x)];
        };
        const auto alpha = [&](int x, int y) { return pixel(x, y) >> 24; };
        EXPECT_EQ(alpha(0, 0), 0u) << shape << ": corners stay clear";
        EXPECT_EQ(alpha(texture->width - 1, texture->height - 1), 0u) << shape;
        // Centred across but two thirds of the way down: a 64 x 64 picture is probed at (32, 42).
        const int cx = texture->width / 2, cy = texture->height * 2 / 3;
        EXPECT_GT(alpha(cx, cy), 128u) << shape << ": the middle is solid";
        // The low colour byte is held against alpha rather than 255, so colour scaled down by its
        // alpha passes too: alpha 200 asks for at least 140.
        EXPECT_GE(pixel(cx, cy) & 0xff, alpha(cx, cy) * 7 / 10) << shape << ": light, so it tints";
        // Written again under another name, so neither the file name nor anything that changes
        // between calls may reach the bytes.
        ASSERT_EQ(writeParticleTexture(shape, folder.path() / "again.png"), "");
        EXPECT_EQ(readFile(folder.path() / name), readFile(folder.path() / "again.png"))
            << shape << ": same bytes every time";
    }
}

}  // namespace
}  // namespace assetgen

/*
 * Tests reading particle effects from plist text or files into a ParticleDefinition. The loader
 * finds the effect's picture through the texture cache or unpacks one embedded as base64 of a gzip
 * or zlib stream, and reports the outcome in valid. Two kinds of trouble are kept apart: text or
 * packing that cannot be read makes the whole definition invalid, while odd values or an unpacked
 * picture that does not decode leave a usable definition with fallbacks or without a texture.
 * Invalid definitions are also run through an emitter to show that it stays empty.
 */
#include "engine/particles/particle_definition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/random.h"
#include "engine/image/texture_cache.h"
#include "engine/particles/particle_emitter.h"
#include "packing.h"

namespace {

using engine::EmitterType;
using engine::ParticleDefinition;
using testing_packing::Bytes;
using testing_packing::encodeBase64;
using testing_packing::pack;
using testing_packing::Wrapper;

// Sample effects and their pictures lie side by side here; the root of the path comes in as a
// macro from the build.
const std::string kFolder = std::string(CAREWYND_TESTDATA) + "/particles";

// A minimal editor-style file around the given extra entries.
std::string plistWith(const std::string& entries) {
    // The extra entries follow three fixed keys, so repeating one of those would put it in the
    // dict twice.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><real>50</real>"
           "<key>particleLifespan</key><real>1</real>"
           "<key>particleLifespanVariance</key><real>0</real>" +
           entries + "</dict></plist>";
}

// The bytes are encoded as they come, so the caller must pack them first; passing anything else is
// how some of the broken cases below are made. A textureFileName entry is written even when no
// name is given.
std::string embedded(const Bytes& packed, const std::string& fileName = "") {
    return "<key>textureFileName</key><string>" + fileName +
           "</string><key>textureImageData</key><string>" + encodeBase64(packed) + "</string>";
}

// Expected values for one sample file. The instances below are filled by position, so adding or
// moving a field means changing each of them.
struct EditorFile {
    const char* file;
    int maxParticles;
    float duration;
    float lifespan, lifespanVariance;
    int blendSource, blendDestination;
    engine::Vec2 gravity;
    float startSize;
    engine::Color4F startColor;
    int textureSize;
};

// Carries no state of its own; it gives the test below its parameter.
class EditorFiles : public testing::TestWithParam<EditorFile> {};

TEST_P(EditorFiles, LoadWithTheValuesInTheFileAndTheirPicture) {
    const EditorFile& e = GetParam();
    // A fresh cache, so the picture can only get into it through this load.
    engine::TextureCache textures(kFolder);
    const ParticleDefinition d = engine::loadParticleDefinition(e.file, textures);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.emitterType, EmitterType::Gravity);
    EXPECT_EQ(d.maxParticles, e.maxParticles);
    EXPECT_FLOAT_EQ(d.duration, e.duration);
    EXPECT_FLOAT_EQ(d.lifespan, e.lifespan);
    EXPECT_FLOAT_EQ(d.lifespanVariance, e.lifespanVariance);
    EXPECT_EQ(d.blendSource, e.blendSource);
    EXPECT_EQ(d.blendDestination, e.blendDestination);
    EXPECT_FLOAT_EQ(d.gravity.x, e.gravity.x);
    EXPECT_FLOAT_EQ(d.gravity.y, e.gravity.y);
    EXPECT_FLOAT_EQ(d.startSize, e.startSize);
    EXPECT_FLOAT_EQ(d.startColor.r, e.startColor.r);
    EXPECT_FLOAT_EQ(d.startColor.g, e.startColor.g);
    EXPECT_FLOAT_EQ(d.startColor.b, e.startColor.b);
    EXPECT_FLOAT_EQ(d.startColor.a, e.startColor.a);
    EXPECT_FALSE(d.textureFlippedY);  // the files say yCoordFlipped 1
    // Replaces the six characters of ".plist": in fire.plist they start at index 4, which gives
    // fire.png.
    const std::string picture =
        std::string(e.file).replace(std::string(e.file).find(".plist"), 6, ".png");
    EXPECT_EQ(d.textureFileName, picture);
    ASSERT_NE(d.texture, nullptr);
    EXPECT_EQ(d.texture->width, e.textureSize);
    EXPECT_EQ(d.texture->height, e.textureSize);
    // Shared through the cache, so a second system costs no decoding.
    EXPECT_EQ(d.texture, textures.get(picture));
}

// Between them the samples hold a positive duration and -1, a lifespan of zero, a start size of
// zero and gravity that is negative in both directions.
INSTANTIATE_TEST_SUITE_P(Samples, EditorFiles,
                         testing::Values(EditorFile{"dust.plist",
                                                    150,
                                                    0.1f,
                                                    0.05f,
                                                    0.5f,
                                                    770,
                                                    771,
                                                    {0, -100},
                                                    30.45963f,
                                                    {0.999996f, 1, 1, 1},
                                                    56},
                                         EditorFile{"fire.plist",
                                                    500,
                                                    -1,
                                                    0.7237f,
                                                    0.0f,
                                                    770,
                                                    1,
                                                    {0, 671.05f},
                                                    50.95f,
                                                    {0.85826635f, 0.34931085f, 0, 1},
                                                    64},
                                         EditorFile{"frosty-blood.plist",
                                                    2000,
                                                    -1,
                                                    0,
                                                    2.1711f,
                                                    770,
                                                    1,
                                                    {-502.98f, -493.73001f},
                                                    0,
                                                    {1, 0.14913142f, 0, 1},
                                                    58},
                                         EditorFile{"sun.plist",
                                                    2000,
                                                    -1,
                                                    0.3556132f,
                                                    1.525578f,
                                                    770,
                                                    772,
                                                    {0, 0},
                                                    40.93151f,
                                                    {0.51771736f, 0.41130021f, 0, 0.1f},
                                                    64}),
                         [](const testing::TestParamInfo<EditorFile>& param) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, so the name stops at the first dot or
                             // dash: frosty-blood.plist becomes "frosty".
                             std::string name = param.param.file;
                             return name.substr(0, name.find_first_of(".-"));
                         });

TEST(ParticleDefinition, EditorFilesKeepTheirOtherRangesToo) {
    engine::TextureCache textures(kFolder);
    const ParticleDefinition blood = engine::loadParticleDefinition("frosty-blood.plist", textures);
    EXPECT_FLOAT_EQ(blood.angle, 167.51f);
    EXPECT_FLOAT_EQ(blood.angleVariance, 174.17f);
    EXPECT_FLOAT_EQ(blood.speedVariance, 445.88f);
    EXPECT_FLOAT_EQ(blood.radialAcceleration, -460.22f);
    EXPECT_FLOAT_EQ(blood.radialAccelerationVariance, 744.45f);
    EXPECT_FLOAT_EQ(blood.tangentialAcceleration, 573.5f);
    // A negative variance is kept with its sign instead of being rejected or made positive.
    EXPECT_FLOAT_EQ(blood.positionVariance.x, -64);
    EXPECT_FLOAT_EQ(blood.positionVariance.y, 6);
    // Angles are not wrapped to one turn: 504.03 stays above 360.
    EXPECT_FLOAT_EQ(blood.rotationStart, 504.03f);
    EXPECT_FLOAT_EQ(blood.startSizeVariance, 49);
    EXPECT_FLOAT_EQ(blood.finishSize, 0);
    EXPECT_FLOAT_EQ(blood.finishColor.a, 0.19f);
    EXPECT_FLOAT_EQ(blood.finishColorVariance.a, 0.24f);
    EXPECT_FLOAT_EQ(blood.startColorVariance.r, 1);
    EXPECT_FLOAT_EQ(blood.maxRadius, 3);
    // Lifespan 0: as many particles as there is room for, every step.
    EXPECT_TRUE(std::isinf(blood.emissionRate()));

    const ParticleDefinition sun = engine::loadParticleDefinition("sun.plist", textures);
    EXPECT_FLOAT_EQ(sun.minRadius, 58.78104f);
    EXPECT_FLOAT_EQ(sun.finishColor.g, 0.3509613f);
    // The rate is the particle limit divided by the lifespan, here about 5624.
    EXPECT_FLOAT_EQ(sun.emissionRate(), 2000 / 0.3556132f);
}

TEST(ParticleDefinition, MissingKeysFallBackToAHarmlessEffect) {
    engine::TextureCache textures(kFolder);
    const ParticleDefinition d =
        engine::parseParticleDefinition("<plist><dict/></plist>", textures, "bare.plist");
    ASSERT_TRUE(d.valid);
    // Without maxParticles the limit is 0, so the definition is valid yet has no room for a
    // particle.
    EXPECT_EQ(d.maxParticles, 0);
    EXPECT_EQ(d.duration, -1);
    EXPECT_EQ(d.finishSize, -1);
    EXPECT_EQ(d.blendSource, 770);
    EXPECT_EQ(d.blendDestination, 771);
    EXPECT_EQ(d.startColor, (engine::Color4F{1, 1, 1, 1}));
    EXPECT_EQ(d.texture, nullptr);
}

TEST(ParticleDefinition, ValuesOfTheWrongKindOrFormAreReadSensibly) {
    engine::TextureCache textures(kFolder);
    // Each entry is off in its own way. A number stored as a string is still parsed, an array in
    // place of a number reads as 0, and 1e300 lies beyond the float range of about 3.4e38, so a
    // plain conversion could not give a finite duration.
    const ParticleDefinition d = engine::parseParticleDefinition(
        plistWith("<key>emitterType</key><integer>1</integer>"
                  "<key>speed</key><string>12.5</string>"
                  "<key>angle</key><array/>"
                  "<key>yCoordFlipped</key><integer>-1</integer>"
                  "<key>duration</key><real>1e300</real>"
                  "<key>textureFileName</key><string>/Users/someone/Desktop/fire.png</string>"),
        textures, "odd.plist");
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.emitterType, EmitterType::Radius);
    EXPECT_FLOAT_EQ(d.speed, 12.5f);
    EXPECT_EQ(d.angle, 0);
    // Here -1 means flipped, whereas the sample files with 1 are read as not flipped.
    EXPECT_TRUE(d.textureFlippedY);
    EXPECT_TRUE(std::isfinite(d.duration));
    // The author's folders are dropped; the picture is looked up by its own name.
    EXPECT_EQ(d.textureFileName, "fire.png");
    ASSERT_NE(d.texture, nullptr);
    // The same width that the sample table expects for the picture of fire.plist.
    EXPECT_EQ(d.texture->width, 64);
}

TEST(ParticleDefinition, EmbeddedPngIsUnpackedFromGzipOrZlib) {
    engine::TextureCache textures(kFolder);
    const Bytes png = testing_packing::readBytes(kFolder + "/sun.png");
    for (const Wrapper w : {Wrapper::Gzip, Wrapper::Zlib}) {
        // The file name is missing on disk: the embedded picture is used, with no lookup.
        const ParticleDefinition d = engine::parseParticleDefinition(
            plistWith(embedded(pack(png, w), "not-on-disk.png")), textures, "embedded.plist");
        ASSERT_TRUE(d.valid);
        ASSERT_NE(d.texture, nullptr);
        EXPECT_EQ(d.texture->width, 64);
        EXPECT_EQ(d.texture->height, 64);
        // The cache records failed lookups too, so contains would be true if the loader had tried
        // the name first.
        EXPECT_FALSE(textures.contains("not-on-disk.png"));
    }
}

TEST(ParticleDefinition, EmbeddedPictureThatIsNotPngLeavesTheEffectWithoutTexture) {
    engine::TextureCache textures(kFolder);
    const Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes brokenPng = testing_packing::readBytes(kFolder + "/sun.png");
    // Keeps the genuine start of a PNG but cuts it off after 60 bytes.
    brokenPng.resize(60);
    // Both pictures are packed correctly, so unpacking succeeds and only the decoding fails. That
    // costs the texture but not the rest of the effect, unlike a stream that cannot be unpacked,
    // which makes the definition invalid.
    for (const Bytes& picture : {tiff, brokenPng}) {
        const ParticleDefinition d = engine::parseParticleDefinition(
            plistWith(embedded(pack(picture, Wrapper::Gzip))), textures, "tiff.plist");
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.maxParticles, 50);
        EXPECT_EQ(d.texture, nullptr);
    }
}

// The what field becomes the test name, so it may hold only letters, digits and underscores; text
// is the whole plist.
struct Broken {
    const char* what;
    std::string text;
};

class BrokenFiles : public testing::TestWithParam<Broken> {};

TEST_P(BrokenFiles, GiveAnEmptySystem) {
    engine::TextureCache textures(kFolder);
    const ParticleDefinition d =
        engine::parseParticleDefinition(GetParam().text, textures, "broken.plist");
    EXPECT_FALSE(d.valid);
    // An invalid definition can still be given to an emitter, which then starts out finished, so
    // callers need no special case.
    engine::ParticleEmitter emitter(d);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_TRUE(emitter.isFinished());
    // Sixty steps of 1/60 make one second in all, so that a late emission would show as well.
    for (int i = 0; i < 60; ++i) {
        emitter.update(1.0f / 60);
    }
    EXPECT_EQ(emitter.particleCount(), 0u);
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Each byte is the
// low eight bits of one random number.
Bytes garbage(std::size_t n) {
    engine::Random random(5);
    Bytes out(n);
    for (auto& b : out) {
        b = static_cast<std::uint8_t>(random.nextU32());
    }
    return out;
}

// The beginning is a genuine gzip stream, so the trouble shows only where the data stops, while
// random bytes are unlikely to get past the header.
Bytes truncatedGzipOfPng() {
    Bytes packed = pack(testing_packing::readBytes(kFolder + "/sun.png"), Wrapper::Gzip);
    packed.resize(packed.size() / 2);
    return packed;
}

// The truncated XML ends after 120 characters, inside the name of the second key. The maxParticles
// entry is complete by then and must be discarded all the same. In the last case the picture is
// intact but not compressed, which is refused because embedded data has to be a gzip or zlib
// stream.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenFiles,
    testing::Values(Broken{"empty_file", ""}, Broken{"truncated_XML", plistWith("").substr(0, 120)},
                    Broken{"root_is_not_a_dict", "<plist><array><real>1</real></array></plist>"},
                    Broken{"root_is_a_string", "<plist><string>maxParticles</string></plist>"},
                    Broken{"bad_base64",
                           plistWith("<key>textureImageData</key><string>H4s*!</string>")},
                    Broken{"bad_gzip", plistWith(embedded(garbage(300)))},
                    Broken{"truncated_gzip", plistWith(embedded(truncatedGzipOfPng()))},
                    Broken{"plain_PNG_not_packed",
                           plistWith(embedded(testing_packing::readBytes(kFolder + "/sun.png")))}),
    [](const testing::TestParamInfo<Broken>& param) { return std::string(param.param.what); });

TEST(ParticleDefinition, MissingFileGivesAnEmptySystem) {
    engine::TextureCache textures(kFolder);
    EXPECT_FALSE(engine::loadParticleDefinition("no-such-effect.plist", textures).valid);
    // An empty name fails like an unknown one, through valid and not through an exception.
    EXPECT_FALSE(engine::loadParticleDefinition("", textures).valid);
}

TEST(ParticleDefinition, AbsurdParticleCountsAreClampedToTheCap) {
    engine::TextureCache textures(kFolder);
    // Wraps the value in a plist with no other key and returns the limit that comes out.
    const auto count = [&](const char* value) {
        return engine::parseParticleDefinition("<plist><dict><key>maxParticles</key><real>" +
                                                   std::string(value) + "</real></dict></plist>",
                                               textures, "absurd.plist")
            .maxParticles;
    };
    // 1e12 does not fit a 32-bit int, and converting such a value directly is undefined behaviour,
    // so the cap has to be applied while the number is still floating point.
    EXPECT_EQ(count("1e12"), engine::kMaxParticlesCap);
    EXPECT_EQ(count("1e308"), engine::kMaxParticlesCap);
    EXPECT_EQ(count("-5"), 0);
    // The fraction is cut off, not rounded: 150.9 gives 150 and not 151.
    EXPECT_EQ(count("150.9"), 150);

    // The cap holds in the simulation as well, with an infinite emission rate.
    engine::Random::shared().reseed(3);
    // A lifespan of 0 makes the rate infinite, while the variance of 5 lets some particles live
    // long enough to be counted after a step.
    engine::ParticleEmitter emitter(engine::parseParticleDefinition(
        "<plist><dict><key>maxParticles</key><real>1e12</real>"
        "<key>particleLifespan</key><real>0</real>"
        "<key>particleLifespanVariance</key><real>5</real></dict></plist>",
        textures, "absurd.plist"));
    for (int i = 0; i < 10; ++i) {
        emitter.update(1.0f / 60);
        // Checked after each step and not just at the end, since the cap must hold while the
        // emitter refills.
        ASSERT_LE(emitter.particleCount(), static_cast<std::size_t>(engine::kMaxParticlesCap));
    }
    // Without this the upper bound would also pass for an emitter that emits nothing.
    EXPECT_GT(emitter.particleCount(), 0u);
}

}  // namespace

// Particle definitions: the editor's keys mapped onto ParticleDefinition, with defaults
// for missing keys and bounds on numbers so that no file can make the simulation blow up.
#include "engine/particles/particle_definition.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/outside_file.h"
#include "engine/image/png_io.h"
#include "engine/image/rgba_image.h"
#include "engine/image/texture_cache.h"
#include "engine/particles/base64.h"
#include "engine/particles/inflate.h"
#include "engine/particles/plist.h"

namespace engine {
namespace {

// Particle files are a few kilobytes; anything this large is not one.
constexpr std::size_t kMaxFileBytes = 16u * 1024 * 1024;
// An embedded picture unpacks to a PNG file, which is far smaller than its pixels.
constexpr std::size_t kMaxEmbeddedBytes = 32u * 1024 * 1024;
// Larger magnitudes mean nothing on a 768 x 1024 screen and would overflow a float.
constexpr double kNumberLimit = 1e9;

using Def = ParticleDefinition;

// The editor's key of every plain number; a missing key keeps the member's default.
constexpr std::pair<std::string_view, float Def::*> kNumberKeys[] = {
    {"duration", &Def::duration},
    {"particleLifespan", &Def::lifespan},
    {"particleLifespanVariance", &Def::lifespanVariance},
    {"angle", &Def::angle},
    {"angleVariance", &Def::angleVariance},
    {"startParticleSize", &Def::startSize},
    {"startParticleSizeVariance", &Def::startSizeVariance},
    {"finishParticleSize", &Def::finishSize},
    {"finishParticleSizeVariance", &Def::finishSizeVariance},
    {"rotationStart", &Def::rotationStart},
    {"rotationStartVariance", &Def::rotationStartVariance},
    {"rotationEnd", &Def::rotationEnd},
    {"rotationEndVariance", &Def::rotationEndVariance},
    {"speed", &Def::speed},
    {"speedVariance", &Def::speedVariance},
    {"radialAcceleration", &Def::radialAcceleration},
    {"radialAccelVariance", &Def::radialAccelerationVariance},
    {"tangentialAcceleration", &Def::tangentialAcceleration},
    {"tangentialAccelVariance", &Def::tangentialAccelerationVariance},
    {"maxRadius", &Def::maxRadius},
    {"maxRadiusVariance", &Def::maxRadiusVariance},
    {"minRadius", &Def::minRadius},
    {"minRadiusVariance", &Def::minRadiusVariance},
    {"rotatePerSecond", &Def::rotatePerSecond},
    {"rotatePerSecondVariance", &Def::rotatePerSecondVariance},
};

// Colours are four keys each: the prefix followed by Red, Green, Blue and Alpha.
constexpr std::pair<const char*, Color4F Def::*> kColorKeys[] = {
    {"startColor", &Def::startColor},
    {"startColorVariance", &Def::startColorVariance},
    {"finishColor", &Def::finishColor},
    {"finishColorVariance", &Def::finishColorVariance},
};

// Typed lookups in the root dict, each answering with a fallback instead of failing, so one
// missing key never spoils the definition. It keeps a reference only, so the parsed list must
// outlive it.
class Reader {
  public:
    explicit Reader(const PlistValue& root) : root_(root) {}

    // A missing key and a value that is not a number both end in an empty optional, and so in the
    // fallback.
    float real(std::string_view key, float fallback) const {
        const PlistValue* v = root_.find(key);
        const std::optional<double> n = v ? v->number() : std::nullopt;
        // The clamp works on the double, before the cast, because converting a double beyond
        // float's range is undefined: 1e300 becomes 1e9 and stays finite.
        return n ? static_cast<float>(std::clamp(*n, -kNumberLimit, kNumberLimit)) : fallback;
    }
    // The fallback is clamped too, and the fraction is cut off towards zero: 2.7 gives 2, -0.5
    // gives 0. Going through float keeps whole numbers exact only up to 2^24 (16777216), so bounds
    // above that would lose precision.
    int integer(std::string_view key, int fallback, int lo, int hi) const {
        const float f = real(key, static_cast<float>(fallback));
        return static_cast<int>(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi)));
    }
    // Each channel falls back by itself: with a white fallback, a file that gives only the Red key
    // as 0.5 yields {0.5, 1, 1, 1}.
    Color4F color(const std::string& prefix, Color4F fallback) const {
        return {real(prefix + "Red", fallback.r), real(prefix + "Green", fallback.g),
                real(prefix + "Blue", fallback.b), real(prefix + "Alpha", fallback.a)};
    }
    // Empty stands for a missing key, a value of another kind and an empty string alike, so
    // callers need only test for empty.
    std::string text(std::string_view key) const {
        const PlistValue* v = root_.find(key);
        return v && v->kind == PlistValue::Kind::String ? v->text : std::string();
    }

  private:
    const PlistValue& root_;
};

// Splits at either kind of slash, whatever the platform: "C:\art\fire.png" gives "fire.png". A
// path ending in a slash gives an empty name, which the parser takes as no picture.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The size test has to come first: std::equal takes its length from the signature and would read
// past the end of a shorter buffer.
bool isPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// The key holds the file name but not the reason, so different failures of one file share a key.
// The unusable-picture warning has a prefix of its own.
void warnUnreadable(const std::string& fileName, const std::string& why) {
    warnOnce("particles:" + fileName, "particle file \"" + fileName + "\" " + why +
                                          "; it shows no particles. Put a working particle file of "
                                          "that name in the asset folder.");
}

// False only when the embedded data cannot be unpacked at all; a picture that unpacks to
// something other than a readable PNG leaves the definition without a texture.
bool readEmbeddedTexture(const std::string& base64, const std::string& fileName,
                         ParticleDefinition& def) {
    const auto packed = decodeBase64(base64);
    if (!packed) {
        warnUnreadable(fileName, "has textureImageData that is not base64");
        return false;
    }
    // A small stream can unpack to an enormous one, hence the limit. Going over it looks the same
    // here as damage and gets the same warning.
    const auto unpacked = inflateGzipOrZlib(*packed, kMaxEmbeddedBytes);
    if (!unpacked) {
        warnUnreadable(fileName, "has textureImageData that is not a gzip or zlib stream");
        return false;
    }
    DecodedPng decoded;
    // Bytes without the PNG signature never reach decodePng; their reason goes into the error
    // field that the warning below quotes.
    if (isPng(*unpacked)) {
        decoded = decodePng(*unpacked);
    } else {
        decoded.error = "not a PNG picture";
    }
    if (!decoded.ok()) {
        warnOnce("particles-texture:" + fileName,
                 "the picture embedded in particle file \"" + fileName + "\" is unusable (" +
                     decoded.error + "); its particles draw nothing. Save it as PNG.");
        // The texture stays null but the caller still marks the definition valid, unlike the two
        // failures above.
        return true;
    }
    // The caller must have filled in textureFileName by now. The texture is owned by the
    // definition and not added to the cache, so parsing the same file twice makes two of them.
    const std::string name = def.textureFileName.empty() ? fileName : def.textureFileName;
    def.texture = std::make_shared<const Texture>(premultiply(std::move(decoded.image), name));
    return true;
}

}  // namespace

// 500 particles with a lifespan of 2 give 250 per second. The variance plays no part, and the
// early return avoids a division by zero or a negative rate.
float ParticleDefinition::emissionRate() const {
    if (lifespan <= 0) {
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(maxParticles) / lifespan;
}

ParticleDefinition parseParticleDefinition(std::string_view plistText, TextureCache& textures,
                                           const std::string& fileName) {
    const PlistResult parsed = parsePlist(plistText);
    if (!parsed.ok()) {
        warnUnreadable(fileName, "is not a property list (" + parsed.error + ")");
        return {};
    }
    if (parsed.root.kind != PlistValue::Kind::Dict) {
        warnUnreadable(fileName, "does not hold a dict");
        return {};
    }
    const Reader r(parsed.root);
    ParticleDefinition d;
    // Clamping means 1 or more selects Radius, while anything below 1, or no key, selects Gravity.
    d.emitterType =
        r.integer("emitterType", 0, 0, 1) == 1 ? EmitterType::Radius : EmitterType::Gravity;
    d.maxParticles = r.integer("maxParticles", 0, 0, kMaxParticlesCap);
    // The definition is still fresh, so the member's current value is its default and serves as
    // the fallback: without a "duration" key it stays -1.
    for (const auto& [key, field] : kNumberKeys) {
        d.*field = r.real(key, d.*field);
    }
    for (const auto& [prefix, field] : kColorKeys) {
        d.*field = r.color(prefix, d.*field);
    }
    d.positionVariance = {r.real("sourcePositionVariancex", 0),
                          r.real("sourcePositionVariancey", 0)};
    d.gravity = {r.real("gravityx", 0), r.real("gravityy", 0)};
    d.blendSource = r.integer("blendFuncSource", 770, 0, 0xFFFF);
    d.blendDestination = r.integer("blendFuncDestination", 771, 0, 0xFFFF);
    // Only a value that truncates to -1 after clamping counts as flipped: -5 does, while 0 or a
    // missing key does not.
    d.textureFlippedY = r.integer("yCoordFlipped", 1, -1, 1) == -1;

    d.textureFileName = baseName(r.text("textureFileName"));
    if (const std::string embedded = r.text("textureImageData"); !embedded.empty()) {
        // Embedded data takes precedence for good: if it fails, the named picture is not tried in
        // its place.
        if (!readEmbeddedTexture(embedded, fileName, d)) {
            return {};
        }
    } else if (!d.textureFileName.empty()) {
        // A null result is kept as it is; a missing picture does not make the definition invalid.
        d.texture = textures.get(d.textureFileName);
    }
    // Set last, so every early return above hands back a default definition with valid still
    // false.
    d.valid = true;
    return d;
}

ParticleDefinition loadParticleDefinition(const std::string& fileName, TextureCache& textures) {
    const std::filesystem::path path = std::filesystem::path(textures.assetFolder()) / fileName;
    // The parser reads the text through a view, so these bytes must stay alive until it returns.
    const OutsideFileBytes file = readOutsideFile(path.string(), kMaxFileBytes);
    if (!file.ok()) {
        warnUnreadable(fileName, file.error);
        return {};
    }
    return parseParticleDefinition(file.bytes, textures, fileName);
}

}  // namespace engine

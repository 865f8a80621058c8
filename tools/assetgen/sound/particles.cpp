// The particle effects as data: every editor key with a quiet default, and per effect
// the few values that give it its look, written out as the editor writes them.
#include "tools/assetgen/sound/particles.h"

#include <charconv>
#include <fstream>

#include "tools/assetgen/sound/markup.h"
#include "tools/assetgen/sound/named_table.h"

namespace assetgen {
namespace {

struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

// Field names follow the editor's keys. Angles in degrees (90 is up), speeds in
// units per second, sizes in units, times in seconds; duration -1 emits forever.
struct Emitter {
    double duration = -1;
    double maxParticles = 50;  // with the lifespan this sets the emission rate
    double particleLifespan = 1, particleLifespanVariance = 0;
    double angle = 90, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    double startParticleSize = 32, startParticleSizeVariance = 0;
    double finishParticleSize = 32, finishParticleSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    Colour startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Colour finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double blendFuncSource = 770, blendFuncDestination = 771;  // straight alpha over
};

struct Recipe {
    std::string_view name;
    Emitter emitter;
};

// Designated fields follow the declaration order above.
constexpr Recipe kRecipes[] = {
    // Completion: a short burst of coloured sparkles flying out and falling a little;
    // 200 a second for 0.3 s is about 60 sparkles.
    {"burst",
     {.duration = 0.3,
      .maxParticles = 200,
      .particleLifespan = 1.0,
      .particleLifespanVariance = 0.3,
      .angleVariance = 180,
      .speed = 320,
      .speedVariance = 120,
      .gravityy = -260,
      .sourcePositionVariancex = 20,
      .sourcePositionVariancey = 20,
      .startParticleSize = 48,
      .startParticleSizeVariance = 16,
      .finishParticleSize = 14,
      .rotationStartVariance = 180,
      .rotationEnd = 180,
      .rotationEndVariance = 180,
      .startColor = {0.9, 0.75, 0.45, 1},
      .startColorVariance = {0.1, 0.25, 0.45, 0},
      .finishColor = {1, 0.9, 0.6, 0},
      .blendFuncDestination = 1}},  // additive: sparkles glow
    // Shaving foam sprayed down from the nozzle, puffing up as it lands.
    {"foam",
     {.maxParticles = 80,
      .particleLifespan = 0.6,
      .particleLifespanVariance = 0.2,
      .angle = 270,
      .angleVariance = 15,
      .speed = 130,
      .speedVariance = 40,
      .gravityy = -200,
      .sourcePositionVariancex = 4,
      .sourcePositionVariancey = 4,
      .startParticleSize = 18,
      .startParticleSizeVariance = 6,
      .finishParticleSize = 40,
      .finishParticleSizeVariance = 10,
      .rotationStartVariance = 180,
      .finishColor = {1, 1, 1, 0.2}}},
    // Cold mist rising slowly off the ice bag.
    {"steam",
     {.maxParticles = 40,
      .particleLifespan = 1.6,
      .particleLifespanVariance = 0.5,
      .angleVariance = 20,
      .speed = 30,
      .speedVariance = 10,
      .gravityy = 12,
      .sourcePositionVariancex = 40,
      .sourcePositionVariancey = 10,
      .startParticleSize = 28,
      .startParticleSizeVariance = 8,
      .finishParticleSize = 64,
      .finishParticleSizeVariance = 12,
      .startColor = {0.9, 0.97, 1, 0.5}}},
    // Grey smoke curling up from the electrocautery tip.
    {"smoke",
     {.maxParticles = 60,
      .particleLifespan = 1.2,
      .particleLifespanVariance = 0.4,
      .angleVariance = 25,
      .speed = 55,
      .speedVariance = 20,
      .gravityy = 20,
      .tangentialAccelVariance = 15,
      .sourcePositionVariancex = 6,
      .sourcePositionVariancey = 4,
      .startParticleSize = 20,
      .startParticleSizeVariance = 6,
      .finishParticleSize = 72,
      .finishParticleSizeVariance = 16,
      .rotationStartVariance = 180,
      .rotationEnd = 90,
      .rotationEndVariance = 90,
      .startColor = {0.55, 0.55, 0.55, 0.6},
      .finishColor = {0.8, 0.8, 0.8, 0}}},
    // A few eye drops falling from the dropper's tip: 3 alive for 0.7 s is about four a
    // second.
    {"drops",
     {.maxParticles = 3,
      .particleLifespan = 0.7,
      .particleLifespanVariance = 0.1,
      .angle = 270,
      .angleVariance = 4,
      .speed = 40,
      .speedVariance = 15,
      .gravityy = -600,
      .startParticleSize = 16,
      .startParticleSizeVariance = 3,
      .finishParticleSize = 14,
      .startColor = {0.65, 0.88, 1, 0.95},
      .finishColor = {0.65, 0.88, 1, 0.5}}},
    // The dental water jet: a fan of droplets shooting up from the nozzle and falling.
    {"shower",
     {.maxParticles = 120,
      .particleLifespan = 0.5,
      .particleLifespanVariance = 0.15,
      .angle = 80,
      .angleVariance = 12,
      .speed = 350,
      .speedVariance = 60,
      .gravityy = -500,
      .sourcePositionVariancex = 3,
      .sourcePositionVariancey = 3,
      .startParticleSize = 12,
      .startParticleSizeVariance = 4,
      .finishParticleSize = 6,
      .startColor = {0.75, 0.9, 1, 0.9},
      .startColorVariance = {0.1, 0.05, 0, 0.1},
      .finishColor = {0.85, 0.95, 1, 0}}},
};

// Shortest text that reads back as the same double: stable, and short for people.
std::string real(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string plist(const Emitter& e, std::string_view name, const std::string& texture) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    const auto key = [&](std::string_view k) { out += "\t<key>" + std::string(k) + "</key>\n"; };
    const auto number = [&](std::string_view k, double v) {
        key(k);
        out += "\t<real>" + real(v) + "</real>\n";
    };
    const auto integer = [&](std::string_view k, int v) {
        key(k);
        out += "\t<integer>" + std::to_string(v) + "</integer>\n";
    };
    const auto text = [&](std::string_view k, std::string_view v) {
        key(k);
        out += "\t<string>" + escapeMarkup(v) + "</string>\n";
    };
    const auto colour = [&](const std::string& prefix, const Colour& c) {
        number(prefix + "Alpha", c.a);
        number(prefix + "Blue", c.b);
        number(prefix + "Green", c.g);
        number(prefix + "Red", c.r);
    };
    // The editor's key order (alphabetical).
    key("absolutePosition");
    out += "\t<false/>\n";
    number("angle", e.angle);
    number("angleVariance", e.angleVariance);
    number("blendFuncDestination", e.blendFuncDestination);
    number("blendFuncSource", e.blendFuncSource);
    text("configName", name);
    number("duration", e.duration);
    number("emitterType", 0);  // gravity mode
    colour("finishColor", e.finishColor);
    colour("finishColorVariance", e.finishColorVariance);
    number("finishParticleSize", e.finishParticleSize);
    number("finishParticleSizeVariance", e.finishParticleSizeVariance);
    number("gravityx", e.gravityx);
    number("gravityy", e.gravityy);
    number("maxParticles", e.maxParticles);
    number("maxRadius", 0);
    number("maxRadiusVariance", 0);
    number("minRadius", 0);
    number("minRadiusVariance", 0);
    number("particleLifespan", e.particleLifespan);
    number("particleLifespanVariance", e.particleLifespanVariance);
    // Grouped: particles move with the tool that carries the emitter, as the game
    // expects (the engine sets this itself; the key is kept for the editor).
    integer("positionType", 2);
    number("radialAccelVariance", e.radialAccelVariance);
    number("radialAcceleration", e.radialAcceleration);
    number("rotatePerSecond", 0);
    number("rotatePerSecondVariance", 0);
    number("rotationEnd", e.rotationEnd);
    number("rotationEndVariance", e.rotationEndVariance);
    number("rotationStart", e.rotationStart);
    number("rotationStartVariance", e.rotationStartVariance);
    number("sourcePositionVariancex", e.sourcePositionVariancex);
    number("sourcePositionVariancey", e.sourcePositionVariancey);
    number("sourcePositionx", 0);
    number("sourcePositiony", 0);
    number("speed", e.speed);
    number("speedVariance", e.speedVariance);
    colour("startColor", e.startColor);
    colour("startColorVariance", e.startColorVariance);
    number("startParticleSize", e.startParticleSize);
    number("startParticleSizeVariance", e.startParticleSizeVariance);
    number("tangentialAccelVariance", e.tangentialAccelVariance);
    number("tangentialAcceleration", e.tangentialAcceleration);
    text("textureFileName", texture);
    text("textureImageData", "");
    integer("yCoordFlipped", 1);
    out += "</dict>\n</plist>\n";
    return out;
}

// The texture name goes into XML and names a file next to the plist.
bool plainTextureName(const std::string& name) {
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0 || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string writeParticleFile(std::string_view recipe, const std::string& texture,
                              const std::filesystem::path& out) {
    if (!plainTextureName(texture)) {
        return "texture '" + texture + "' is not a plain .png file name";
    }
    const Recipe* entry = findNamed(kRecipes, recipe);
    if (entry == nullptr) {
        return "unknown particle recipe '" + std::string(recipe) + "'";
    }
    const std::string text = plist(entry->emitter, out.stem().string(), texture);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file ? "" : "cannot write " + out.filename().string();
}

std::vector<std::string_view> particleRecipes() {
    return namesOf(kRecipes);
}

}  // namespace assetgen

// Effect recipes by name: each builds a short sound that should read as what it is
// named after (a click, a razor, running water...) from tones and filtered noise.
#include "tools/assetgen/sound/effects.h"

#include "tools/assetgen/sound/effect_recipes.h"
#include "tools/assetgen/sound/named_table.h"

namespace assetgen {
namespace {

struct Recipe {
    std::string_view name;
    Pcm (*build)();
};

constexpr Recipe kRecipes[] = {
    {"click", recipes::click},
    {"pop", recipes::pop},
    {"completion", recipes::completion},
    {"whoosh", recipes::whoosh},
    {"bottle-shake", recipes::bottleShake},
    {"rub", recipes::rub},
    {"towel-rub", recipes::towelRub},
    {"razor", recipes::razor},
    {"squeeze", recipes::squeeze},
    {"clock", recipes::clock},
    {"laser", recipes::laser},
    {"elastic-band", recipes::elasticBand},
    {"stapler", recipes::stapler},
    {"inflate", recipes::inflate},
    {"snip", recipes::snip},
    {"cautery", recipes::cautery},
    {"smear", recipes::smear},
    {"injection", recipes::injection},
    {"bandage", recipes::bandage},
    {"polisher", recipes::polisher},
    {"bracket-click", recipes::bracketClick},
    {"shower", recipes::shower},
    {"suction", recipes::suction},
    {"dryer", recipes::dryer},
    {"curing-light", recipes::curingLight},
    {"wire-clip", recipes::wireClip},
};

}  // namespace

bool synthesiseEffect(std::string_view recipe, Pcm& out) {
    const Recipe* entry = findNamed(kRecipes, recipe);
    if (entry == nullptr) {
        return false;
    }
    out = entry->build();
    return true;
}

std::vector<std::string_view> effectRecipes() {
    return namesOf(kRecipes);
}

}  // namespace assetgen

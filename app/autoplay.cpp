// The table of self-playing procedures.
#include "app/autoplay.h"

#include <map>

namespace carewynd {
namespace {
// Keeps the self-playing procedures by name in a function-local map that is built on first use, so
// registration works even during static initialisation.
std::map<std::string, Autoplay>& table() {
    static std::map<std::string, Autoplay> t;
    return t;
}
}  // namespace

void registerAutoplay(const std::string& procedure, Autoplay play) {
    // Registering a name again replaces its earlier entry.
    table()[procedure] = std::move(play);
}

const Autoplay* findAutoplay(const std::string& procedure) {
    const auto it = table().find(procedure);
    // Map entries do not move when others are added.
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> autoplayNames() {
    std::vector<std::string> names;
    for (const auto& [name, play] : table()) {
        names.push_back(name);
    }
    return names;
}

}  // namespace carewynd

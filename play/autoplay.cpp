// The table of self-playing procedures.
#include "play/autoplay.h"

#include <map>

namespace carewynd {
namespace {

// The table is built on the first call, so a registration made during static initialisation still
// finds it ready.
std::map<std::string, Autoplay>& autoplays() {
    static std::map<std::string, Autoplay> table;
    return table;
}

}  // namespace

void registerAutoplay(const std::string& procedure, Autoplay play) {
    // A name registered twice keeps the later player.
    autoplays()[procedure] = std::move(play);
}

const Autoplay* findAutoplay(const std::string& procedure) {
    const auto it = autoplays().find(procedure);
    return it == autoplays().end() ? nullptr : &it->second;
}

// The map is ordered by key, so the names come out sorted, whatever the order of registration.
std::vector<std::string> autoplayNames() {
    std::vector<std::string> all;
    for (const auto& [name, play] : autoplays()) {
        all.push_back(name);
    }
    return all;
}

}  // namespace carewynd

// The tables of self-playing procedures.
#include "play/autoplay.h"

#include <map>

namespace carewynd {
namespace {

using Table = std::map<std::string, Autoplay>;

Table& autoplays() {
    static Table t;
    return t;
}

Table& bySightPlayers() {
    static Table t;
    return t;
}

const Autoplay* find(const Table& table, const std::string& procedure) {
    const auto it = table.find(procedure);
    return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> names(const Table& table) {
    std::vector<std::string> all;
    for (const auto& [name, play] : table) {
        all.push_back(name);
    }
    return all;
}

}  // namespace

void registerAutoplay(const std::string& procedure, Autoplay play) {
    autoplays()[procedure] = std::move(play);
}

const Autoplay* findAutoplay(const std::string& procedure) {
    return find(autoplays(), procedure);
}

std::vector<std::string> autoplayNames() {
    return names(autoplays());
}

void registerBySightPlayer(const std::string& procedure, Autoplay play) {
    bySightPlayers()[procedure] = std::move(play);
}

const Autoplay* findBySightPlayer(const std::string& procedure) {
    return find(bySightPlayers(), procedure);
}

std::vector<std::string> bySightPlayerNames() {
    return names(bySightPlayers());
}

}  // namespace carewynd

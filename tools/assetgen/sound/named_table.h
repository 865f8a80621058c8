// Look-ups in the generator's constant tables of recipes, each entry found by `name`.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace assetgen {

// The entry called `name`, or null.
template <typename Entry, std::size_t N>
const Entry* findNamed(const Entry (&table)[N], std::string_view name) {
    for (const Entry& entry : table) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

template <typename Entry, std::size_t N>
std::vector<std::string_view> namesOf(const Entry (&table)[N]) {
    std::vector<std::string_view> names;
    for (const Entry& entry : table) {
        names.push_back(entry.name);
    }
    return names;
}

}  // namespace assetgen

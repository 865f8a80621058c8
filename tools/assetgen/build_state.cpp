// Input hashes and the state file that lets a run skip up-to-date outputs.
#include "tools/assetgen/build_state.h"

#include <fstream>
#include <sstream>

namespace assetgen {

Hash& Hash::add(std::string_view bytes) {
    for (const char c : bytes) {
        value_ ^= static_cast<unsigned char>(c);
        value_ *= 1099511628211ULL;
    }
    // The length ends the field, so "ab"+"c" and "a"+"bc" differ.
    const auto size = std::to_string(bytes.size());
    for (const char c : size) {
        value_ ^= static_cast<unsigned char>(c);
        value_ *= 1099511628211ULL;
    }
    return *this;
}

Hash& Hash::addFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return add("<missing " + path.filename().string() + ">");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return add(bytes.str());
}

BuildState readBuildState(const std::filesystem::path& path) {
    BuildState state;
    std::ifstream in(path);
    std::string line;
    // "HASH FILE NAME": the name is the rest of the line, spaces and all.
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos || space + 1 >= line.size()) {
            continue;
        }
        try {
            state[line.substr(space + 1)] = std::stoull(line.substr(0, space), nullptr, 16);
        } catch (const std::exception&) {
            // A damaged line only costs a rebuild of that file.
        }
    }
    return state;
}

bool writeBuildState(const std::filesystem::path& path, const BuildState& state) {
    const auto temporary = std::filesystem::path(path.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [file, hash] : state) {
            out << std::hex << hash << ' ' << file << '\n';
        }
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace assetgen

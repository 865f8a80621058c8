// The record of what a generation run built: for each output file, a hash of every
// input that decides its bytes. Kept as ".assetgen-state" in the output folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace assetgen {

// 64-bit FNV-1a: enough to notice a change, not meant to resist tampering.
class Hash {
  public:
    Hash& add(std::string_view bytes);
    Hash& addFile(const std::filesystem::path& path);  // a missing file adds a marker
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 1469598103934665603ULL;
};

using BuildState = std::map<std::string, std::uint64_t>;  // file name -> input hash

BuildState readBuildState(const std::filesystem::path& path);
bool writeBuildState(const std::filesystem::path& path, const BuildState& state);

}  // namespace assetgen

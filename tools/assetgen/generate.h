// One generation run: reads the manifest, rebuilds the files whose inputs changed on
// worker threads and records what it built, so that the next run can skip them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct GenerateOptions {
    std::filesystem::path manifest;
    std::filesystem::path svgDir;  // picture templates named by the rows' looks
    std::filesystem::path outDir;
    // Per kind ("picture", "sound"), files whose bytes stand for the code and data that
    // make that kind (its static library first): a change there rebuilds that kind only.
    std::map<std::string, std::vector<std::filesystem::path>> codeFiles;
    unsigned jobs = 0;  // 0: one per core, at most 8
    bool quiet = false;
};

struct GenerateReport {
    int built = 0;
    int skipped = 0;      // up to date
    int unsupported = 0;  // rows whose kind has no generator in this build
    int failed = 0;
};

// Returns false when the manifest or any row failed; messages go to standard error.
bool generate(const GenerateOptions& options, GenerateReport& report);

}  // namespace assetgen

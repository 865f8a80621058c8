// The asset manifest: one row per generated file (picture, sound or particle file),
// read from the line-based text described at the top of assets/manifest.txt.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct ManifestRow {
    std::string kind;  // "picture", "sound" or "particles"
    std::string file;  // plain file name, no folders
    int width = 0;     // pictures only, in pixels (= design units at scale 1)
    int height = 0;
    std::string look;  // the recipe: a name and key=value settings, read by the kind's generator
    std::string what;  // what a picture shows, the spoken text of a voice, a sound's description
    std::string why;   // why a size was chosen, where it matters; may be empty
    int line = 0;      // 1-based line in the manifest, for messages
};

struct Manifest {
    std::vector<ManifestRow> rows;
    std::vector<std::string> errors;  // "line N: ..." for every row that was rejected

    const ManifestRow* find(std::string_view file) const;
};

// A row's look split into its recipe name and settings: `panel doctor=laser tint="#fee"`.
struct Look {
    std::string recipe;
    std::map<std::string, std::string> settings;

    // The setting, or `fallback` when it is absent.
    std::string get(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback) const;
};

Manifest parseManifest(std::string_view text);
Manifest readManifest(const std::string& path);  // an unreadable file gives one error
Look parseLook(std::string_view look);

}  // namespace assetgen

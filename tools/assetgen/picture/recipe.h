// What a picture recipe gets and the table that names the recipes.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

struct PictureRequest {
    const ManifestRow& row;
    Look look;
    std::filesystem::path svgDir;
    std::string caption;  // the sentence of the voices the look names, for text panels
    double width() const { return row.width; }
    double height() const { return row.height; }
};

// Draws onto a cleared (transparent) surface of the row's size, origin top left.
// Returns "" or what went wrong.
using RecipeFunction = std::string (*)(cairo_t* cr, const PictureRequest& request);

struct Recipe {
    const char* name;
    RecipeFunction draw;
    // The SVG templates the recipe reads for this row, for up-to-date checks.
    std::vector<std::string> (*templates)(const PictureRequest& request);
};

const std::vector<Recipe>& recipes();

}  // namespace assetgen

// Picture generation: finds the row's recipe, draws it on a surface of the row's size
// and writes the PNG.
#include "tools/assetgen/picture/picture_gen.h"

#include <memory>

#include "tools/assetgen/picture/png_write.h"
#include "tools/assetgen/picture/recipe.h"

namespace assetgen {
namespace {

// Finds a manifest row's recipe by name, then either lists the SVG templates it reads or draws the
// row and writes it as a PNG. Both entry points build a PictureRequest from the same parsed look,
// so they choose the same recipe. Drawing goes from the recipe to a cairo surface and on to
// writePng, which is reached only when neither the recipe nor cairo reports an error.
const Recipe* findRecipe(const std::string& name) {
    for (const auto& recipe : recipes()) {
        if (name == recipe.name) {
            return &recipe;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::filesystem::path> pictureInputs(const ManifestRow& row,
                                                 const std::filesystem::path& svgDir) {
    const PictureRequest request{row, parseLook(row.look), svgDir, {}};
    const Recipe* recipe = findRecipe(request.look.recipe);
    std::vector<std::filesystem::path> inputs;
    // An unknown recipe gives an empty list here; generatePicture is what reports it.
    if (recipe != nullptr && recipe->templates != nullptr) {
        for (const auto& name : recipe->templates(request)) {
            inputs.push_back(svgDir / (name + ".svg"));
        }
    }
    return inputs;
}

std::string generatePicture(const ManifestRow& row, const std::string& caption,
                            const std::filesystem::path& svgDir, const std::filesystem::path& out) {
    const PictureRequest request{row, parseLook(row.look), svgDir, caption};
    const Recipe* recipe = findRecipe(request.look.recipe);
    if (recipe == nullptr) {
        return "unknown picture recipe '" + request.look.recipe + "'";
    }
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height),
        cairo_surface_destroy);
    // Declared after the surface, so the context is destroyed first.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    std::string error = recipe->draw(cr.get(), request);
    // Cairo errors stick to the context, so one check after drawing also catches a surface that
    // could not be created.
    if (error.empty() && cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cairo: ") + cairo_status_to_string(cairo_status(cr.get()));
    }
    if (!error.empty()) {
        return error;
    }
    return writePng(surface.get(), out);
}

}  // namespace assetgen

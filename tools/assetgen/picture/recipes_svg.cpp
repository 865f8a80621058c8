// Whole-picture SVG templates, recoloured by the row's class settings.
#include "tools/assetgen/picture/recipes_all.h"

#include "tools/assetgen/picture/svg.h"

namespace assetgen {
namespace {

// The CSS a row's settings ask for: ".skin=#f0c8a0" recolours, "hide=a,b" hides.
std::string rowCss(const Look& look) {
    std::string css;
    for (const auto& [key, value] : look.settings) {
        if (!key.empty() && (key[0] == '.' || key[0] == '#')) {
            css += fillRule(key, value);
        }
    }
    return css + hideRule(look.get("hide"));
}

}  // namespace

std::string drawSvgRecipe(cairo_t* cr, const PictureRequest& request) {
    SvgDraw draw;
    draw.file = request.svgDir / (request.look.get("name") + ".svg");
    draw.width = request.width();
    draw.height = request.height();
    draw.css = rowCss(request.look);
    return drawSvg(cr, draw);
}

std::vector<std::string> svgRecipeTemplates(const PictureRequest& request) {
    return {request.look.get("name")};
}

}  // namespace assetgen

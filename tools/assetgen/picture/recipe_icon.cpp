// The game's desktop icon: a sky-blue tile with a white cross and a red heart, the same
// drawing at every size so that menus and docks show one picture.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/recipes_all.h"

namespace assetgen {
namespace {

// A heart whose point is at (cx, cy + r) and whose lobes span 2r, in y-down pixels.
void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.05, cx - r * 1.05, cy - r * 1.05, cx,
                   cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 1.05, cy - r * 1.05, cx + r * 1.3, cy + r * 0.05, cx, cy + r);
    cairo_close_path(cr);
}

}  // namespace

std::string drawIcon(cairo_t* cr, const PictureRequest& request) {
    // Drawn on a 256 grid; small sizes keep the same shapes with thicker relative lines
    // so that the cross still reads at 16 pixels.
    const double size = std::min(request.width(), request.height());
    const double s = size / 256;
    cairo_scale(cr, s, s);
    const double outline = size < 40 ? 12 : 7;
    // bleed=1: the sky fills the whole square and the cross keeps well inside the middle,
    // for home screens that cut the icon to their own shape (a circle, a squircle).
    const bool bleed = request.look.get("bleed") == "1";

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.49, 0.82, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.18, 0.55, 0.86);
    if (bleed) {
        cairo_rectangle(cr, 0, 0, 256, 256);
    } else {
        roundedRect(cr, 8, 8, 240, 240, 56);
    }
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    if (bleed) {
        cairo_new_path(cr);
        cairo_translate(cr, 128, 128);
        cairo_scale(cr, 0.8, 0.8);
        cairo_translate(cr, -128, -128);
    } else {
        setColour(cr, {0.1, 0.3, 0.55, 1});
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    }

    // The cross, with a soft shadow below it.
    auto cross = [cr](double dy) {
        roundedRect(cr, 96, 40 + dy, 64, 176, 18);
        roundedRect(cr, 40, 96 + dy, 176, 64, 18);
    };
    cross(8);
    setColour(cr, {0.05, 0.2, 0.4, 0.3});
    cairo_fill(cr);
    cross(0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);

    heartPath(cr, 128, 132, 44);
    fillOutlined(cr, parseColour("#ff4d6a"), outline * 0.8);
    // A shine on the left lobe, left out where it would be a blur.
    if (size >= 48) {
        circle(cr, 110, 112, 9);
        setColour(cr, {1, 1, 1, 0.6});
        cairo_fill(cr);
    }
    return {};
}

}  // namespace assetgen

// Recipes built on the characters: whole figures, their blink and mask overlays, the
// instruction panels with the doctor's portrait and the story pop-ups.
#include <cmath>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/figures.h"
#include "tools/assetgen/picture/recipes_all.h"
#include "tools/assetgen/picture/svg.h"

namespace assetgen {
namespace {

const Colour kInk{0.24, 0.21, 0.31, 1};

// Things drawn behind (and, for a bed, in front of) a figure, in figure units
// around the eye centre (ex, ey) at `scale`.
void backdropBehind(cairo_t* cr, const std::string& kind, double ex, double ey, double scale,
                    double width, double height) {
    if (kind == "badge") {
        circle(cr, width / 2, height * 0.45, std::min(width, height) * 0.47);
        fillOutlined(cr, parseColour("#ffd95e"), 8);
        circle(cr, width / 2, height * 0.45, std::min(width, height) * 0.40);
        fillOutlined(cr, parseColour("#fff6c9"), 4);
    } else if (kind == "bed" || kind == "pillow") {
        roundedRect(cr, ex - 200 * scale, ey - 170 * scale, 400 * scale, 300 * scale, 90 * scale);
        fillOutlined(cr, parseColour("#ffffff"), 6 * scale);
    }
}

void backdropInFront(cairo_t* cr, const std::string& kind, double ey, double scale, double width,
                     double height) {
    if (kind != "bed") {
        return;
    }
    const double top = ey + 420 * scale;
    if (top >= height) {
        return;
    }
    cairo_move_to(cr, -10, top + 30 * scale);
    cairo_curve_to(cr, width * 0.3, top - 20 * scale, width * 0.7, top - 20 * scale, width + 10,
                   top + 30 * scale);
    cairo_line_to(cr, width + 10, height + 10);
    cairo_line_to(cr, -10, height + 10);
    cairo_close_path(cr);
    fillOutlined(cr, parseColour("#aee3c8"), 6 * scale);
    // A folded sheet along the top of the blanket.
    cairo_move_to(cr, -10, top + 30 * scale);
    cairo_curve_to(cr, width * 0.3, top - 20 * scale, width * 0.7, top - 20 * scale, width + 10,
                   top + 30 * scale);
    cairo_set_line_width(cr, 36 * scale);
    setColour(cr, parseColour("#ffffff"));
    cairo_stroke(cr);
}

std::string figureName(const Look& look) {
    return look.get("name", look.get("figure", "doctor"));
}

// The eye position of a look in top-left coordinates of a picture `height` high.
bool lookEye(const Look& look, double height, double& x, double& y) {
    if (!parsePoint(look.get("eye"), x, y)) {
        return false;
    }
    y = height - y;
    return true;
}

void caption(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
             double size) {
    TextStyle style;
    style.size = size;
    style.minSize = 13;
    style.colour = kInk;
    drawText(cr, text, x, y, w, h, style);
}

}  // namespace

std::string drawFigureRecipe(cairo_t* cr, const PictureRequest& request) {
    const Look& look = request.look;
    double ex = 0;
    double ey = 0;
    if (!lookEye(look, request.height(), ex, ey)) {
        return "figure needs eye=X,Y";
    }
    const double scale = look.number("scale", 1);
    const std::string backdrop = look.get("backdrop");
    backdropBehind(cr, backdrop, ex, ey, scale, request.width(), request.height());
    const std::string error = drawFigure(cr, request.svgDir, figureName(look), look, ex, ey, scale);
    backdropInFront(cr, backdrop, ey, scale, request.width(), request.height());
    return error;
}

std::string drawOverlayRecipe(cairo_t* cr, const PictureRequest& request) {
    const Look& look = request.look;
    const double scale = look.number("scale", 1);
    // The picture's centre is the template point eye centre + (dx, dy).
    const double cx = kFigureEyeX + look.number("dx", 0);
    const double cy = kFigureEyeY + look.number("dy", 0);
    SvgDraw draw;
    draw.file = request.svgDir / (std::string(kFigureTemplate) + ".svg");
    draw.x = request.width() / 2 - scale * cx;
    draw.y = request.height() / 2 - scale * cy;
    draw.width = scale * kFigureWidth;
    draw.height = scale * kFigureHeight;
    draw.css = figureCss(figureName(look), look, true);
    draw.element = "#" + look.get("layer", "blink");
    return drawSvg(cr, draw);
}

// Panel layout: a portrait card on the left, a speech bubble with the caption to its
// right whose top stays 70 below the picture's top, leaving room above it for the
// continue buttons that sit over the panel's right half.
std::string drawPanelRecipe(cairo_t* cr, const PictureRequest& request) {
    const Look& look = request.look;
    const double w = request.width();
    const double h = request.height();
    double ex = 0;
    double ey = 0;
    if (!lookEye(look, h, ex, ey)) {
        return "panel needs eye=X,Y";
    }
    const double bubbleTop = 70;
    const double bubbleLeft = 204;
    softBox(cr, bubbleLeft, bubbleTop, w - bubbleLeft - 8, h - bubbleTop - 14, 34,
            parseColour("#ffffff"), 6);
    // The bubble's tail points at the doctor.
    cairo_move_to(cr, bubbleLeft + 6, h - 124);
    cairo_line_to(cr, bubbleLeft - 18, h - 100);
    cairo_line_to(cr, bubbleLeft + 6, h - 84);
    fillOutlined(cr, parseColour("#ffffff"), 0);
    cairo_move_to(cr, bubbleLeft + 3, h - 124);
    cairo_line_to(cr, bubbleLeft - 18, h - 100);
    cairo_line_to(cr, bubbleLeft + 3, h - 84);
    setColour(cr, darker(parseColour("#ffffff"), 0.55));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    const double cardX = 8;
    const double cardY = 8;
    const double cardW = 178;
    const double cardH = h - 16;
    softBox(cr, cardX, cardY, cardW, cardH, 30, parseColour(look.get("card", "#bfe6ff")), 6);
    cairo_save(cr);
    roundedRect(cr, cardX + 6, cardY + 6, cardW - 12, cardH - 12, 25);
    cairo_clip(cr);
    const std::string error =
        drawFigure(cr, request.svgDir, figureName(look), look, ex, ey, look.number("scale", 0.48));
    cairo_restore(cr);
    caption(cr, request.caption, bubbleLeft + 24, bubbleTop + 12, w - bubbleLeft - 56,
            h - bubbleTop - 38, 34);
    return error;
}

// A story pop-up: a big rounded card with a coloured header strip and the story.
std::string drawStoryRecipe(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    softBox(cr, 6, 6, w - 12, h - 12, 40, parseColour("#fffaf0"), 7);
    cairo_save(cr);
    roundedRect(cr, 12, 12, w - 24, h - 24, 34);
    cairo_clip(cr);
    setColour(cr, parseColour("#ffd1dc"));
    cairo_rectangle(cr, 0, 0, w, 44);
    cairo_fill(cr);
    cairo_restore(cr);
    // A little red cross in the header, the hospital's sign.
    setColour(cr, parseColour("#ff5a5a"));
    cairo_rectangle(cr, 40, 18, 30, 10);
    cairo_rectangle(cr, 50, 8, 10, 30);
    cairo_fill(cr);
    caption(cr, request.caption, 40, 56, w - 80, h - 80, 30);
    return {};
}

std::vector<std::string> figureTemplates(const PictureRequest& /*request*/) {
    return {kFigureTemplate};
}

}  // namespace assetgen

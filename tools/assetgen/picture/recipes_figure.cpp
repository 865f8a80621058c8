// Recipes built on the characters: whole figures, their blink and mask overlays, the
// instruction panels with the doctor's portrait and the story pop-ups.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/figures.h"
#include "tools/assetgen/picture/recipes_all.h"
#include "tools/assetgen/picture/svg.h"

namespace assetgen {
namespace {

const Colour kInk{0.24, 0.21, 0.31, 1};

// Things drawn behind a figure in bed: the pillow under the head, in figure units
// around the eye centre (ex, ey) at `scale`. It stays inside the picture, so a
// picture smaller than the screen shows its round top rather than a cut.
void pillowBehind(cairo_t* cr, double ex, double ey, double scale) {
    const double top = std::max(ey - 170 * scale, 4.0);
    const double bottom = ey + 130 * scale;
    roundedRect(cr, ex - 200 * scale, top, 400 * scale, bottom - top, 90 * scale);
    fillOutlined(cr, parseColour("#ffffff"), 6 * scale);
}

// The well-done medal: a gold rosette whose middle frames the figure's head and
// shoulders. The body ends on the medal's inner rim (round, never a straight cut), the
// head stands out over the top and two ribbon tails hang below, over the gap between
// the buttons.
struct Medal {
    double cx, cy, outer, inner;
};

Medal medalFor(double width, double height) {
    const double outer = std::min(width * 0.465, height * 0.3);
    return {width / 2, height * 0.39, outer, outer * 0.85};
}

// The dark line round the medal's middle, from angle `from` to `to`.
void medalRim(cairo_t* cr, const Medal& m, double from, double to) {
    cairo_new_path(cr);
    cairo_arc(cr, m.cx, m.cy, m.inner, from, to);
    setColour(cr, darker(parseColour("#ffc93c"), 0.55));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, Colour colour) {
    starPath(cr, cx, cy, r, 0.45);
    fillOutlined(cr, colour, 3);
}

void medalBehind(cairo_t* cr, const Medal& m, double width, double height) {
    const Colour ribbon = parseColour("#ff6f91");
    const double tailBottom = height * 0.875;
    for (const double side : {-1.0, 1.0}) {
        const double top = m.cx + side * m.outer * 0.25;
        const double foot = m.cx + side * m.outer * 0.55;
        const double half = m.outer * 0.2;
        cairo_move_to(cr, top - half, m.cy);
        cairo_line_to(cr, top + half, m.cy);
        cairo_line_to(cr, foot + half, tailBottom);
        cairo_line_to(cr, foot, tailBottom - half * 0.9);
        cairo_line_to(cr, foot - half, tailBottom);
        cairo_close_path(cr);
        fillOutlined(cr, side < 0 ? ribbon : parseColour("#7a8cff"), 5);
    }
    // A scalloped gold rim, a brighter ring inside it, then the cream middle with
    // soft rays, like a prize rosette.
    const int bumps = 28;
    for (int i = 0; i <= bumps * 2; ++i) {
        const double a = i * M_PI / bumps;
        const double r = m.outer - (i % 2 == 0 ? 0 : m.outer * 0.05);
        cairo_line_to(cr, m.cx + std::cos(a) * r, m.cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    fillOutlined(cr, parseColour("#ffc93c"), 6);
    circle(cr, m.cx, m.cy, (m.outer + m.inner) / 2 + 2);
    fillOutlined(cr, parseColour("#ffe27a"), 0);
    circle(cr, m.cx, m.cy, m.inner);
    fillOutlined(cr, parseColour("#fff6c9"), 0);
    cairo_save(cr);
    circle(cr, m.cx, m.cy, m.inner);
    cairo_clip(cr);
    setColour(cr, parseColour("#ffeaa0"));
    for (int i = 0; i < 16; i += 2) {
        cairo_move_to(cr, m.cx, m.cy);
        cairo_arc(cr, m.cx, m.cy, m.inner, i * M_PI / 8, (i + 1) * M_PI / 8);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    medalRim(cr, m, 0, 2 * M_PI);
    // Sparkles in the corners around the medal.
    star(cr, width * 0.1, height * 0.13, 20, parseColour("#ffd23f"));
    star(cr, width * 0.91, height * 0.1, 16, parseColour("#ff8fb1"));
    star(cr, width * 0.07, height * 0.6, 14, parseColour("#8fd3ff"));
    star(cr, width * 0.93, height * 0.63, 20, parseColour("#ffd23f"));
}

// What the figure is clipped to inside the medal: the medal's middle, and everything
// above its centre line so the head stands out over the rim.
void medalClip(cairo_t* cr, const Medal& m, double width) {
    circle(cr, m.cx, m.cy, m.inner);
    cairo_rectangle(cr, 0, 0, width, m.cy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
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
    // A long caption takes the narrower face when that gives clearly bigger letters.
    TextStyle narrow = style;
    narrow.condensed = true;
    if (fitTextSize(cr, text, w, h, narrow) >= fitTextSize(cr, text, w, h, style) + 2) {
        style = narrow;
    }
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
    const std::string name = figureName(look);
    if (backdrop == "badge") {
        const Medal medal = medalFor(request.width(), request.height());
        medalBehind(cr, medal, request.width(), request.height());
        cairo_save(cr);
        medalClip(cr, medal, request.width());
        const std::string error = drawFigure(cr, request.svgDir, name, look, ex, ey, scale);
        cairo_restore(cr);
        // The rim again over the lower half, where the body ends on it.
        medalRim(cr, medal, 0, M_PI);
        return error;
    }
    if (backdrop == "bed" || backdrop == "pillow") {
        pillowBehind(cr, ex, ey, scale);
    }
    const std::string error = drawFigure(cr, request.svgDir, name, look, ex, ey, scale);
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
    // A scene that shows the panel lower lets its bottom `drop` fall off the screen:
    // the bubble and the caption end above that.
    const double drop = look.number("drop", 0);
    if (!(drop >= 0 && drop <= 60)) {
        return "panel drop must lie between 0 and 60";
    }
    const double shown = h - drop;
    const double bubbleTop = 70;
    const double bubbleLeft = 204;
    softBox(cr, bubbleLeft, bubbleTop, w - bubbleLeft - 8, shown - bubbleTop - 10, 34,
            parseColour("#ffffff"), 6);
    // The bubble's tail points at the doctor.
    cairo_move_to(cr, bubbleLeft + 6, shown - 124);
    cairo_line_to(cr, bubbleLeft - 18, shown - 100);
    cairo_line_to(cr, bubbleLeft + 6, shown - 84);
    fillOutlined(cr, parseColour("#ffffff"), 0);
    cairo_move_to(cr, bubbleLeft + 3, shown - 124);
    cairo_line_to(cr, bubbleLeft - 18, shown - 100);
    cairo_line_to(cr, bubbleLeft + 3, shown - 84);
    setColour(cr, darker(parseColour("#ffffff"), 0.55));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    const double cardX = 8;
    const double cardY = 8;
    const double cardW = 178;
    // The portrait card keeps its full height: what falls off the screen is only its
    // frame, and the panel keeps the box the scenes measure it by.
    const double cardH = h - 16;
    softBox(cr, cardX, cardY, cardW, cardH, 30, parseColour(look.get("card", "#bfe6ff")), 6);
    cairo_save(cr);
    roundedRect(cr, cardX + 6, cardY + 6, cardW - 12, cardH - 12, 25);
    cairo_clip(cr);
    const std::string error =
        drawFigure(cr, request.svgDir, figureName(look), look, ex, ey, look.number("scale", 0.48));
    cairo_restore(cr);
    caption(cr, request.caption, bubbleLeft + 18, bubbleTop + 10, w - bubbleLeft - 44,
            shown - bubbleTop - 30, 34);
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
    cairo_rectangle(cr, 40, 23, 30, 10);
    cairo_rectangle(cr, 50, 13, 10, 30);
    cairo_fill(cr);
    caption(cr, request.caption, 40, 56, w - 80, h - 80, 30);
    return {};
}

std::vector<std::string> figureTemplates(const PictureRequest& /*request*/) {
    return {kFigureTemplate};
}

}  // namespace assetgen

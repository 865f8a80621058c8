// Recipes for the interface pieces: buttons, banners, cards, markers, dots, bars,
// the shake meter, the clock, tool plates, tubes and plain fills.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/recipes_all.h"

namespace assetgen {
namespace {

// Paints interface pictures straight onto a cairo context, one function per piece, with the
// lettered ones sharing a text style and the buttons sharing a set of white symbols. A recipe
// takes its size from the request and its colours, words and variants from named look values, most
// of which have a default, then paints back to front, so later shapes cover the joins of earlier
// ones. The y axis runs downwards, so a larger y is lower in the picture. The context's colour,
// line width and cap carry over from one step to the next, and some steps rely on that. Each
// recipe returns an empty string.
const Colour kWhite{1, 1, 1, 1};

// Small white symbols drawn inside a button, in a square of side s centred at (x, y).
void symbol(cairo_t* cr, const std::string& icon, double x, double y, double s) {
    // The colour, line width, cap and join set here are not restored on return, so a caller that
    // strokes afterwards has to set its own. All lengths are fractions of s, which keeps a
    // symbol's proportions at any size. A name that matches no branch, the empty one included,
    // draws nothing.
    setColour(cr, kWhite);
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (icon == "play" || icon == "next") {
        cairo_move_to(cr, x - s * 0.3, y - s * 0.4);
        cairo_line_to(cr, x + s * 0.42, y);
        cairo_line_to(cr, x - s * 0.3, y + s * 0.4);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (icon == "home") {
        cairo_move_to(cr, x - s * 0.45, y);
        cairo_line_to(cr, x, y - s * 0.42);
        cairo_line_to(cr, x + s * 0.45, y);
        cairo_stroke(cr);
        cairo_rectangle(cr, x - s * 0.3, y - s * 0.05, s * 0.6, s * 0.45);
        cairo_fill(cr);
    } else if (icon == "replay") {
        // Angles grow clockwise on screen, so this sweeps from -54 to 252 degrees and leaves a 54
        // degree gap near the top. The triangle below sits on the arc's starting end, at the right
        // of that gap.
        cairo_arc(cr, x, y, s * 0.32, -M_PI * 0.3, M_PI * 1.4);
        cairo_stroke(cr);
        cairo_move_to(cr, x + s * 0.42, y - s * 0.45);
        cairo_line_to(cr, x + s * 0.36, y - s * 0.12);
        cairo_line_to(cr, x + s * 0.05, y - s * 0.24);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (icon == "list") {
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, x - s * 0.35, y + i * s * 0.28);
            cairo_line_to(cr, x + s * 0.35, y + i * s * 0.28);
        }
        cairo_stroke(cr);
    } else if (icon == "star") {
        starPath(cr, x, y, s * 0.45, 0.2 / 0.45);
        cairo_fill(cr);
    } else if (icon == "lock") {
        // From M_PI to 2 * M_PI is the upper half circle, running left to right. The line after it
        // continues down the right leg, while the left leg needs its own move. Both legs end 0.02
        // s below the top of the body, which is filled afterwards and hides their round ends.
        cairo_arc(cr, x, y - s * 0.08, s * 0.22, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + s * 0.22, y + s * 0.02);
        cairo_move_to(cr, x - s * 0.22, y + s * 0.02);
        cairo_line_to(cr, x - s * 0.22, y - s * 0.08);
        cairo_stroke(cr);
        roundedRect(cr, x - s * 0.36, y, s * 0.72, s * 0.46, s * 0.08);
        cairo_fill(cr);
    } else if (icon == "cross") {
        for (const double d : {-1.0, 1.0}) {
            cairo_move_to(cr, x - s * 0.32, y - d * s * 0.32);
            cairo_line_to(cr, x + s * 0.32, y + d * s * 0.32);
        }
        cairo_stroke(cr);
    } else if (icon == "tick") {
        cairo_move_to(cr, x - s * 0.36, y);
        cairo_line_to(cr, x - s * 0.1, y + s * 0.28);
        cairo_line_to(cr, x + s * 0.38, y - s * 0.3);
        cairo_stroke(cr);
    } else if (icon == "music") {
        // Two quavers joined by a beam.
        circle(cr, x - s * 0.22, y + s * 0.28, s * 0.13);
        circle(cr, x + s * 0.26, y + s * 0.2, s * 0.13);
        cairo_fill(cr);
        // The stems rise from the right edges of the note heads: the left head ends at -0.22 +
        // 0.13 = -0.09 s and its stem stands at -0.1 s. Stem, beam and stem are one continuous
        // line.
        cairo_move_to(cr, x - s * 0.1, y + s * 0.28);
        cairo_line_to(cr, x - s * 0.1, y - s * 0.36);
        cairo_line_to(cr, x + s * 0.38, y - s * 0.44);
        cairo_line_to(cr, x + s * 0.38, y + s * 0.2);
        cairo_stroke(cr);
    } else if (icon == "voice") {
        // A loudspeaker with two sound waves.
        cairo_move_to(cr, x - s * 0.42, y - s * 0.14);
        cairo_line_to(cr, x - s * 0.24, y - s * 0.14);
        cairo_line_to(cr, x - s * 0.02, y - s * 0.36);
        cairo_line_to(cr, x - s * 0.02, y + s * 0.36);
        cairo_line_to(cr, x - s * 0.24, y + s * 0.14);
        cairo_line_to(cr, x - s * 0.42, y + s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (const double r : {0.2, 0.36}) {
            // Without a new sub-path, cairo would draw a straight line from the end of the first
            // wave to the start of the second.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + s * 0.02, y, s * r, -M_PI / 4, M_PI / 4);
        }
        cairo_stroke(cr);
    } else if (icon.rfind("level", 0) == 0) {
        // A sound level: 0 is a cross (off), 1 to 4 that many of four rising bars.
        const int level = std::atoi(icon.c_str() + 5);
        // atoi gives 0 for missing or non-numeric digits, so a bare "level" shows the cross as
        // well. The nested call goes to the cross branch and cannot recurse further.
        if (level == 0) {
            symbol(cr, "cross", x, y, s);
            return;
        }
        for (int bar = 0; bar < 4; ++bar) {
            // Bars are 0.25, 0.43, 0.61 and 0.79 s high and share a bottom edge at y + 0.4 s,
            // because the height is subtracted from it to find the top. All four are painted at
            // any level: at level 2 the first two are solid and the others 30% white. A level
            // above 4 looks the same as 4.
            const double height = s * (0.25 + 0.18 * bar);
            roundedRect(cr, x - s * 0.42 + bar * s * 0.22, y + s * 0.4 - height, s * 0.16, height,
                        s * 0.05);
            setColour(cr, bar < level ? kWhite : Colour{1, 1, 1, 0.3});
            cairo_fill(cr);
        }
    }
}

// The outline width is a fixed 5 whatever the text size. Callers that need another outline or
// colour change the returned copy.
TextStyle buttonText(double size) {
    TextStyle style;
    style.size = size;
    style.colour = kWhite;
    style.outline = {0.1, 0.1, 0.2, 0.35};
    style.outlineWidth = 5;
    style.singleLine = true;
    return style;
}

// A finger rod from (x0, y0) to the tip at (x1, y1), `width` across, round ends.
void finger(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour skin) {
    cairo_save(cr);
    // The origin moves to the tip and the x axis turns towards the base, so the rod is a plain
    // rectangle starting at x = 0. For (62, 70) to (44, 12) the length is hypot(18, 58), about
    // 60.7. The round ends lie within that length, so the rod stops exactly at the tip.
    cairo_translate(cr, x1, y1);
    cairo_rotate(cr, std::atan2(y0 - y1, x0 - x1));
    roundedRect(cr, 0, -width / 2, std::hypot(x0 - x1, y0 - y1), width, width / 2);
    // Cairo keeps the current path across a restore, so the turned shape survives and is filled
    // and outlined under the caller's own transform.
    cairo_restore(cr);
    fillOutlined(cr, skin, 5);
}

}  // namespace

std::string drawButton(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const Colour colour = parseColour(request.look.get("colour", "#38b26b"));
    const std::string text = request.look.get("text");
    const std::string icon = request.look.get("icon");
    if (request.look.get("shape") == "round") {
        // A round button shows only its icon and ignores the text. The pale highlight sits above
        // the middle and is painted before the symbol, so it does not veil it.
        circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 4);
        fillOutlined(cr, colour, 6);
        circle(cr, w / 2, h * 0.36, std::min(w, h) * 0.3);
        setColour(cr, {1, 1, 1, 0.25});
        cairo_fill(cr);
        symbol(cr, icon, w / 2, h / 2, std::min(w, h) * 0.55);
        return {};
    }
    // A soft shadow under the pill lifts it off the background.
    roundedRect(cr, 6, 12, w - 12, h - 16, (h - 16) / 2);
    setColour(cr, {0.1, 0.1, 0.2, 0.2});
    cairo_fill(cr);
    softBox(cr, 4, 4, w - 8, h - 14, (h - 14) / 2, colour, 6);
    // Icon and text sizes follow the pill's height, h - 14. With h = 114 the pill is 100 high, the
    // icon disc is centred at (54, 54) with radius 36, and the symbol is 44 across. The disc ends
    // at x = 90 and the text starts at 96, a gap of 6. Without an icon the text starts at 20.
    const double iconSize = (h - 14) * 0.55;
    double textLeft = 20;
    if (!icon.empty()) {
        circle(cr, 4 + (h - 14) / 2, 4 + (h - 14) / 2, (h - 14) * 0.36);
        setColour(cr, darker(colour, 0.2));
        cairo_fill(cr);
        symbol(cr, icon, 4 + (h - 14) / 2, 4 + (h - 14) / 2, iconSize * 0.8);
        textLeft = 4 + (h - 14) * 0.86 + 6;
    }
    drawText(cr, text, textLeft, 4, w - textLeft - 14, h - 14, buttonText((h - 14) * 0.46));
    return {};
}

std::string drawLabel(cairo_t* cr, const PictureRequest& request) {
    // Starts from the button style for its single-line setting, then replaces the colour and both
    // outline values. Here the outline grows with the picture: a height of 100 gives text of size
    // 90 and an outline of 8.
    TextStyle style = buttonText(request.height() * 0.9);
    style.colour = parseColour(request.look.get("colour", "#ffffff"));
    style.outline = parseColour(request.look.get("outline", "#2a3550"));
    style.outlineWidth = request.height() * 0.08;
    drawText(cr, request.look.get("text"), 2, 2, request.width() - 4, request.height() - 4, style);
    return {};
}

std::string drawBanner(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const Colour colour = parseColour(request.look.get("colour", "#ff8a3d"));
    const std::string sub = request.look.get("sub");
    // A ribbon with folded ends.
    for (const double side : {0.0, 1.0}) {
        // One outline serves both ends: x is the outer edge and dir points inwards from it. The
        // point at 0.05 w, halfway between 0.3 h and 0.9 h, cuts the V notch. Each tail runs in to
        // 0.14 w while the main box starts at 0.08 w, so the box painted next hides the inner
        // ends.
        const double x = side == 0 ? 0 : w;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x + dir * w * 0.14, h * 0.3);
        cairo_line_to(cr, x + dir * w * 0.14, h * 0.9);
        cairo_line_to(cr, x, h * 0.9);
        cairo_line_to(cr, x + dir * w * 0.05, h * 0.6);
        cairo_close_path(cr);
        fillOutlined(cr, darker(colour, 0.2), 5);
    }
    // The main box shrinks when there is a subtitle. With h = 200 it runs from 4 to 192 alone, or
    // from 4 to 148 with a subtitle, whose own box spans 140 to 196 and overlaps its lower edge.
    // The same height choice is repeated for the title's size and its text box, so the three must
    // change together.
    softBox(cr, w * 0.08, 4, w * 0.84, sub.empty() ? h - 12 : h * 0.72, 28, colour, 6);
    TextStyle title = buttonText((sub.empty() ? h - 12 : h * 0.72) * 0.62);
    drawText(cr, request.look.get("text"), w * 0.1, 4, w * 0.8, sub.empty() ? h - 12 : h * 0.72,
             title);
    if (!sub.empty()) {
        softBox(cr, w * 0.25, h * 0.7, w * 0.5, h * 0.28, 20, parseColour("#7a8cff"), 5);
        drawText(cr, sub, w * 0.26, h * 0.7, w * 0.48, h * 0.28, buttonText(h * 0.15));
    }
    return {};
}

std::string drawCard(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const Colour colour = parseColour(request.look.get("colour", "#8fd3ff"));
    softBox(cr, 6, 6, w - 12, h - 12, 40, colour, 7);
    // The disc's radius follows the width but its centre follows the height. It stays clear of the
    // name band while 0.42 h + 0.3 w is below 0.745 h, that is for w up to about 1.08 h.
    circle(cr, w / 2, h * 0.42, w * 0.3);
    fillOutlined(cr, lighter(colour, 0.6), 5);
    drawArtIcon(cr, request.look.get("art"), w / 2, h * 0.42, w * 0.42);
    // The name on a darker band of the card's own colour, so white letters read on the
    // pale cards too.
    softBox(cr, 34, h * 0.745, w - 68, h * 0.19, h * 0.08, darker(colour, 0.45), 4);
    TextStyle style = buttonText(h * 0.13);
    style.outline = {0.1, 0.1, 0.2, 0.6};
    drawText(cr, request.look.get("text"), 40, h * 0.745, w - 80, h * 0.19, style);
    return {};
}

std::string drawRing(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    // Only the width is read, and it places the centre both across and down, so the ring is
    // centred only in a square picture.
    const double r = w / 2;
    const Colour colour = parseColour(request.look.get("colour", "#ff5a5a"));
    const bool thin = request.look.get("thin") == "1";
    circle(cr, r, r, r - 3);
    setColour(cr, {colour.r, colour.g, colour.b, 0.25});
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    // The radius is the middle of the band. The normal ring covers 0.56 r to 0.84 r and the thin
    // one 0.64 r to 0.86 r. The thin one also leaves out the centre dot, so the faint disc alone
    // fills its middle.
    cairo_arc(cr, r, r, r * (thin ? 0.75 : 0.7), 0, 2 * M_PI);
    strokeTwice(cr, r * (thin ? 0.22 : 0.28), colour, r * 0.08, lighter(colour, 0.5));
    if (!thin) {
        circle(cr, r, r, r * 0.18);
        setColour(cr, colour);
        cairo_fill(cr);
    }
    return {};
}

// A friendly pointing hand: the index finger leans up and to the left with its tip
// near the top middle, the thumb lies across the curled fingers.
std::string drawHand(cairo_t* cr, const PictureRequest& request) {
    // Coordinates below are in units of 1/110 of the width, and the outlines scale with them. The
    // height is not read: the cuff reaches down to about 135 units, so a picture much less than
    // 1.25 times as tall as it is wide cuts it off.
    const double s = request.width() / 110;
    cairo_scale(cr, s, s);
    const Colour skin = parseColour("#ffd8b8");
    cairo_save(cr);
    cairo_translate(cr, 64, 114);
    cairo_rotate(cr, -0.3);
    roundedRect(cr, -30, -10, 60, 24, 8);
    cairo_restore(cr);
    fillOutlined(cr, parseColour("#7a8cff"), 5);
    // Order makes the hand read properly: the palm covers the base of the index finger, the three
    // crease lines go on the palm, and the thumb is laid over it last.
    finger(cr, 62, 70, 44, 12, 24, skin);
    roundedRect(cr, 36, 54, 62, 54, 24);
    fillOutlined(cr, skin, 5);
    setColour(cr, darker(skin, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 74, 64 + i * 13);
        cairo_line_to(cr, 92, 64 + i * 13);
    }
    cairo_stroke(cr);
    finger(cr, 40, 92, 72, 78, 20, skin);
    circle(cr, 47, 14, 5);
    setColour(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
    return {};
}

std::string drawArrow(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    // The outline runs along the top of the shaft, round the head and back underneath, mirrored
    // about h / 2. In a 100 by 100 picture the shaft is 36 high, the head is 88 high at x = 55,
    // and the point is at (94, 50).
    cairo_move_to(cr, 6, h * 0.32);
    cairo_line_to(cr, w * 0.55, h * 0.32);
    cairo_line_to(cr, w * 0.55, 6);
    cairo_line_to(cr, w - 6, h / 2);
    cairo_line_to(cr, w * 0.55, h - 6);
    cairo_line_to(cr, w * 0.55, h * 0.68);
    cairo_line_to(cr, 6, h * 0.68);
    cairo_close_path(cr);
    fillOutlined(cr, parseColour(request.look.get("colour", "#ffb020")), 5);
    return {};
}

std::string drawDot(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const Colour colour = parseColour(request.look.get("colour", "#ffffff"));
    const std::string kind = request.look.get("kind");
    const double r = std::min(w, h) / 2;
    if (kind == "glow" || kind == "root") {
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow, 0.35, colour.r, colour.g, colour.b, 0.9);
        // The last stop keeps the colour and drops only its alpha, so the glow fades without
        // changing hue. Cairo extends a gradient's last stop outwards by default, so painting the
        // whole surface leaves the corners clear.
        cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        // The context holds its own reference to its source, so this gives up only the one taken
        // at creation.
        cairo_pattern_destroy(glow);
        return {};
    }
    if (kind == "brush") {
        // An erasing brush: each stamp takes 1 - exp(-1.6 g) of what lies under it, g a bell
        // falling to nothing at the rim. Stamps a few units apart along a stroke then add up
        // to a swath that is clear in the middle and fades out over its outer third.
        constexpr double kDepth = 1.6;
        constexpr double kSpread = 0.35;  // the bell's width, in radii
        constexpr int kStops = 24;
        const double rim = std::exp(-0.5 / (kSpread * kSpread));
        cairo_pattern_t* brush = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        for (int i = 0; i <= kStops; ++i) {
            const double t = static_cast<double>(i) / kStops;
            // Subtracting rim and dividing by 1 - rim makes the bell exactly 1 at the centre and 0
            // at the edge, where a plain bell would still be about 0.017 and leave a visible rim.
            // The alpha is then about 0.80 at the centre, 0.43 at half the radius and 0 at the
            // edge. Because what remains is an exponential, overlapping stamps add their
            // exponents: two centres leave about 4%.
            const double bell = (std::exp(-0.5 * t * t / (kSpread * kSpread)) - rim) / (1 - rim);
            cairo_pattern_add_color_stop_rgba(brush, t, colour.r, colour.g, colour.b,
                                              1 - std::exp(-kDepth * bell));
        }
        cairo_set_source(cr, brush);
        cairo_paint(cr);
        cairo_pattern_destroy(brush);
        return {};
    }
    if (kind == "sparkle") {
        // A soft glow with a four-pointed twinkle in it.
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.8);
        cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        cairo_move_to(cr, w / 2, h / 2 - r * 0.8);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            // Angle a is measured clockwise from straight up. Each curve goes from one tip at 0.8
            // r to the next, a quarter turn on, and its control points at 0.12 r on the same two
            // spokes pull it in towards the centre. The fourth curve ends where the first began.
            cairo_curve_to(cr, w / 2 + std::sin(a) * r * 0.12, h / 2 - std::cos(a) * r * 0.12,
                           w / 2 + std::sin(a + M_PI / 2) * r * 0.12,
                           h / 2 - std::cos(a + M_PI / 2) * r * 0.12,
                           w / 2 + std::sin(a + M_PI / 2) * r * 0.8,
                           h / 2 - std::cos(a + M_PI / 2) * r * 0.8);
        }
        setColour(cr, {1, 1, 1, 0.95});
        cairo_fill(cr);
        return {};
    }
    if (kind == "star") {
        // radius= draws a smaller star in the middle of a larger, otherwise clear picture.
        starPath(cr, w / 2, h / 2, 0.92 * request.look.number("radius", r), 0.45 / 0.92);
        fillOutlined(cr, colour, 3);
        return {};
    }
    if (kind == "drop") {
        cairo_move_to(cr, w / 2, 2);
        // The two curves meet at an angle at the top, which makes the point, and level at the
        // bottom, which makes it round. The curves do not reach their control points: the drop is
        // widest at 0.2 w and 0.8 w.
        cairo_curve_to(cr, w * 0.9, h * 0.5, w * 0.9, h - 2, w / 2, h - 2);
        cairo_curve_to(cr, w * 0.1, h - 2, w * 0.1, h * 0.5, w / 2, 2);
        fillOutlined(cr, colour, 2);
        return {};
    }
    if (kind == "foam" || kind == "cream") {
        // A puff of three overlapping bubbles.
        circle(cr, w * 0.38, h * 0.56, r * 0.52);
        circle(cr, w * 0.62, h * 0.56, r * 0.5);
        circle(cr, w * 0.5, h * 0.36, r * 0.5);
        // The floor of 1.5 keeps the outline visible on small puffs; the scaled width takes over
        // once r passes 18.75.
        fillOutlined(cr, colour, std::max(1.5, r * 0.08));
        circle(cr, w * 0.42, h * 0.32, r * 0.16);
        setColour(cr, {1, 1, 1, 0.9});
        cairo_fill(cr);
        return {};
    }
    // A mark is a small dot in a larger, transparent hit box.
    circle(cr, w / 2, h / 2, r * (kind == "mark" ? 0.4 : 0.8));
    setColour(cr, {colour.r, colour.g, colour.b, kind == "burn" ? 0.75 : 1});
    cairo_fill(cr);
    return {};
}

std::string drawBar(cairo_t* cr, const PictureRequest& request) {
    // The corner radius is a third of the height, less than half the box for heights above 12, so
    // the ends are rounded but keep a straight part.
    softBox(cr, 2, 2, request.width() - 4, request.height() - 4, request.height() / 3,
            parseColour(request.look.get("colour", "#7ed957")), 4);
    return {};
}

std::string drawMeter(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    softBox(cr, 4, 4, w - 8, h - 8, 28, parseColour("#fff3f8"), 6);
    // The empty gauge the bars fill: its slots line up with the bars at x 96,
    // y 50 to 256 (bottom-left origin).
    roundedRect(cr, 34, h - 286, 124, 266, 20);
    fillOutlined(cr, parseColour("#e5e9f2"), 4);
    TextStyle label;
    label.size = 26;
    label.colour = {0.35, 0.3, 0.45, 1};
    drawText(cr, "Shake!", 10, 3, w - 20, 31, label);
    return {};
}

std::string drawClock(cairo_t* cr, const PictureRequest& request) {
    // The centre and all sizes are fixed pixels, with the centre 128 above the bottom edge. The
    // bells rise 114 above it, so a height below about 242 cuts them off.
    const double cx = 102;
    const double cy = request.height() - 128;
    // Bells and feet first, then the face over them.
    for (const double side : {-1.0, 1.0}) {
        circle(cr, cx + side * 62, cy - 88, 26);
        fillOutlined(cr, parseColour("#ff8a3d"), 5);
        cairo_move_to(cr, cx + side * 55, cy + 80);
        cairo_line_to(cr, cx + side * 75, cy + 118);
        cairo_set_line_width(cr, 12);
        setColour(cr, parseColour("#ff8a3d"));
        cairo_stroke(cr);
    }
    circle(cr, cx, cy, 95);
    fillOutlined(cr, parseColour("#ff8a3d"), 6);
    circle(cr, cx, cy, 78);
    fillOutlined(cr, parseColour("#ffffff"), 4);
    for (int i = 0; i < 12; ++i) {
        // Marks are 30 degrees apart, starting at the right. Every third one is larger, which
        // picks out 12, 3, 6 and 9 o'clock.
        const double a = i * M_PI / 6;
        circle(cr, cx + std::cos(a) * 64, cy + std::sin(a) * 64, i % 3 == 0 ? 6 : 3.5);
        setColour(cr, parseColour("#3d3550"));
        cairo_fill(cr);
    }
    // The hub sets no colour and takes the dark one left by the last hour mark, so it has to
    // follow the loop directly.
    circle(cr, cx, cy, 8);
    cairo_fill(cr);
    return {};
}

// The big hand hangs from its top-right corner and the small one from its left edge
// 0.9 up, the pivots the clock turns them about.
std::string drawClockHand(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    setColour(cr, parseColour("#3d3550"));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (request.look.get("which") == "big") {
        // Each line starts at its pivot, so moving a starting point would make the hand swing off
        // centre. Any value of which other than "big" gives the small hand.
        cairo_move_to(cr, w - 3, 3);
        cairo_line_to(cr, 6, h - 6);
        cairo_set_line_width(cr, 7);
    } else {
        cairo_move_to(cr, 3, h * 0.1);
        cairo_line_to(cr, w - 6, h * 0.1);
        cairo_set_line_width(cr, 5);
    }
    cairo_stroke(cr);
    return {};
}

std::string drawPlate(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const Colour colour = parseColour(request.look.get("colour", "#8fd3ff"));
    softBox(cr, 4, 4, w - 8, h - 8, 36, lighter(colour, 0.35), 6);
    // A translucent white panel 12 pixels inside the box lightens the middle and leaves the
    // plate's colour as a border.
    roundedRect(cr, 16, 16, w - 32, h - 32, 28);
    setColour(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    return {};
}

std::string drawTube(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    // From the top-left attachment point (0.1, 0.9 up) the tube curves down and right.
    // Its round free end stays inside the picture.
    // alpha= draws it see-through as a whole, so that words it hangs across stay readable.
    const double width = std::min(w, h) * 0.16;
    // Both strokes are collected in a group and faded once. Fading each stroke separately would
    // let the dark edge show through the coloured core. The push and the pop must stay paired.
    cairo_push_group(cr);
    cairo_move_to(cr, w * 0.1, h * 0.1);
    // The end stops half a tube width plus 2 short of the bottom to make room for the round cap.
    // In a 100 by 100 picture the width is 16, the line ends at y = 90 and the cap at 98.
    cairo_curve_to(cr, w * 0.1, h * 0.5, w * 0.9, h * 0.4, w * 0.8, h - width / 2 - 2);
    strokeTwice(cr, width, parseColour("#3d3550"), std::min(w, h) * 0.11,
                parseColour(request.look.get("colour", "#8fd3ff")));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, request.look.number("alpha", 1));
    return {};
}

// Leaves the surface as it was handed over, and keeps the same parameters as the other recipes
// although it uses neither.
std::string drawClear(cairo_t* /*cr*/, const PictureRequest& /*request*/) {
    return {};
}

std::string drawFill(cairo_t* cr, const PictureRequest& request) {
    setColour(cr, parseColour(request.look.get("colour", "#000000")));
    // Paint covers the whole surface within the current clip, so the requested size is not needed.
    cairo_paint(cr);
    return {};
}

}  // namespace assetgen

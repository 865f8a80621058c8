// Small props drawn from a few shapes: wound marks, stains, organs, clips, trocars,
// bubbles, archwires, water, air, the vignettes, the eye drape, and the art on the selection cards.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/figures.h"
#include "tools/assetgen/picture/recipes_all.h"

namespace assetgen {
namespace {

// Each draw function turns one recipe's settings into cairo calls on a context it is handed, and
// those that return a string give text back only when a setting cannot be used. Most sizes are
// fractions of the picture, with a few fixed pixel margins, and y grows downwards, so settings
// given from the bottom left are turned over before use. Shapes are painted back to front, so the
// order of the calls decides what covers what. Colours, line settings, transforms and clips stay
// on the context unless a save and restore surrounds them.
const Colour kInk = {0.24, 0.21, 0.31, 1};

// Builds the path and leaves the painting to the caller. It is widest below the middle, and as the
// curves are only pulled towards their control points, the bottom stops at about 0.94 of h: (2 *
// 0.75 + 6 * 1) / 8 = 0.9375.
void blob(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + w * 0.5, y);
    cairo_curve_to(cr, x + w * 0.95, y, x + w, y + h * 0.45, x + w * 0.9, y + h * 0.75);
    cairo_curve_to(cr, x + w * 0.8, y + h, x + w * 0.2, y + h, x + w * 0.1, y + h * 0.75);
    cairo_curve_to(cr, x, y + h * 0.45, x + w * 0.05, y, x + w * 0.5, y);
    cairo_close_path(cr);
}

// Strokes straight away, so any path still pending on the context would be stroked with it. The
// round ends reach width / 2 beyond both points, and the round cap stays set for later strokes.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    setColour(cr, colour);
    cairo_stroke(cr);
}

}  // namespace

// Chooses the shape by kind after from, to and flip have moved the coordinates, so every branch
// can draw as if its area began at 0,0 and measured w by h. Those moves are not undone here.
std::string drawShape(cairo_t* cr, const PictureRequest& request) {
    const std::string kind = request.look.get("kind");
    const Colour colour = parseColour(request.look.get("colour", "#cccccc"));
    double w = request.width();
    double h = request.height();
    // from=X,Y to=X,Y (picture pixels, top left origin): the shape fills only that part of
    // the picture and the rest stays clear, for a prop that must not cover what lies
    // beside it at a higher layer.
    double x0 = 0, y0 = 0, x1 = w, y1 = h;
    // Both points must parse: with only one of them the shape still fills the whole picture. From
    // has to be the upper left point, since w and h are the differences: from 20,10 to 120,60
    // gives 100 by 50.
    if (parsePoint(request.look.get("from"), x0, y0) &&
        parsePoint(request.look.get("to"), x1, y1)) {
        cairo_translate(cr, x0, y0);
        w = x1 - x0;
        h = y1 - y0;
    }
    // Sends y to h - y, so the top edge lands at the bottom. It comes after from and to because it
    // must mirror within the reduced height.
    if (request.look.get("flip") == "1") {
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
    }
    if (kind == "dash") {
        line(cr, 10, h / 2, w - 10, h / 2, h * 0.45, colour);
    } else if (kind == "cut" || kind == "closed") {
        // The squash applies only while the path is built. Restoring first keeps the path but
        // gives the outline an even width. The oval's height follows w, not h: w = 100 gives half
        // axes of 46 and 13.8.
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 1, 0.3);
        circle(cr, 0, 0, w / 2 - 4);
        cairo_restore(cr);
        fillOutlined(cr, colour, 3);
        if (kind == "closed") {
            // Three stitches at the quarter points, so 25, 50 and 75 for a width of 100.
            for (int i = 1; i < 4; ++i) {
                line(cr, w * i / 4, h * 0.2, w * i / 4, h * 0.8, 3, kInk);
            }
        }
    } else if (kind == "staple") {
        cairo_move_to(cr, 6, h - 4);
        cairo_line_to(cr, 6, 6);
        cairo_line_to(cr, w - 6, 6);
        cairo_line_to(cr, w - 6, h - 4);
        cairo_set_line_width(cr, 6);
        setColour(cr, colour);
        cairo_stroke(cr);
    } else if (kind == "stain" || kind == "flap" || kind == "socket") {
        blob(cr, 6, 6, w - 12, h - 12);
        if (kind == "stain") {
            // A stain takes a fixed opacity of 0.7 in place of the colour's own, and has no
            // outline.
            setColour(cr, {colour.r, colour.g, colour.b, 0.7});
            cairo_fill(cr);
        } else {
            fillOutlined(cr, colour, 5);
        }
    } else if (kind == "patch") {
        // A piece of the surface it lies on: its colour, no outline and a soft edge, so
        // it hides what is under it without showing itself; line=X0,Y0,X1,Y1 repeats a
        // line of that surface (the tummy's middle line) across it.
        double lx0 = 0;
        double ly0 = 0;
        double lx1 = 0;
        double ly1 = 0;
        const std::string stroke = request.look.get("line");
        // Checked before the group is opened, so a bad setting returns without leaving a group on
        // the context. The points are in the shape's own coordinates, after from and flip, and are
        // not turned over.
        if (!stroke.empty() &&
            std::sscanf(stroke.c_str(), "%lf,%lf,%lf,%lf", &lx0, &ly0, &lx1, &ly1) != 4) {
            return "patch line must be X0,Y0,X1,Y1";
        }
        // The colour and the line are gathered into one image so that the soft edge fades them
        // together.
        cairo_push_group(cr);
        setColour(cr, colour);
        cairo_paint(cr);
        if (!stroke.empty()) {
            line(cr, lx0, ly0, lx1, ly1, 5, {0.75, 0.5, 0.4, 0.5});
        }
        cairo_pop_group_to_source(cr);
        // The soft edge: an oval filling the picture, opaque well inside it.
        const double r = std::min(w, h) / 2;
        // Only the alpha of the stops matters to a mask. It is full out to 0.6 of r and falls to
        // nothing at r, and beyond that the last stop carries on, so the corners stay clear.
        cairo_pattern_t* edge = cairo_pattern_create_radial(0, 0, r * 0.6, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(edge, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(edge, 1, 0, 0, 0, 0);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // Stretches the round mask to the picture's shape: 200 by 100 gives r = 50 and scales of 2
        // and 1, so the fade ends at 100 across and 50 down. The group became the source before
        // this scale, so the line in it is not stretched.
        cairo_scale(cr, w / (2 * r), h / (2 * r));
        cairo_mask(cr, edge);
        cairo_restore(cr);
        cairo_pattern_destroy(edge);
    } else if (kind == "organ") {
        blob(cr, 6, 6, w - 12, h - 12);
        fillOutlined(cr, colour, 6);
        // A pale highlight at the upper left, laid over the finished organ.
        blob(cr, w * 0.2, h * 0.12, w * 0.35, h * 0.25);
        setColour(cr, {1, 1, 1, 0.3});
        cairo_fill(cr);
    } else if (kind == "duct") {
        // A round-ended piece of tube that stays inside the picture.
        cairo_move_to(cr, w / 2, w * 0.2 + 6);
        // The outer stroke is 0.2 * w + 4 to each side, so a round end centred 0.2 * w + 6 from
        // the edge stops 2 pixels short of it.
        cairo_line_to(cr, w / 2, h - w * 0.2 - 6);
        strokeTwice(cr, w * 0.4 + 8, darker(colour, 0.55), w * 0.4, colour);
    } else if (kind == "clip") {
        roundedRect(cr, 4, 4, w - 8, h - 8, 6);
        fillOutlined(cr, colour, 3);
    } else if (kind == "speculum") {
        cairo_move_to(cr, 20, h * 0.3);
        // The control points sit at 0.9 of the height, but the curve's lowest point is at (2 * 0.3
        // + 6 * 0.9) / 8 = 0.75 of it.
        cairo_curve_to(cr, w * 0.3, h * 0.9, w * 0.7, h * 0.9, w - 20, h * 0.3);
        strokeTwice(cr, 26, kInk, 16, colour);
    } else if (kind == "bandage") {
        roundedRect(cr, 4, 4, w - 8, h - 8, h * 0.4);
        fillOutlined(cr, colour, 4);
        roundedRect(cr, w * 0.35, h * 0.2, w * 0.3, h * 0.6, 8);
        fillOutlined(cr, parseColour("#ffffff"), 3);
    } else if (kind == "band") {
        // The colour setting has no effect on this kind.
        bandedMolar(cr, w / 2, h / 2, w * 0.62, h * 0.62, 5);
    } else if (kind == "bracket") {
        roundedRect(cr, w * 0.15, h * 0.15, w * 0.7, h * 0.7, 8);
        fillOutlined(cr, colour, 4);
        line(cr, w * 0.15, h / 2, w * 0.85, h / 2, 5, kInk);
    } else {
        return "unknown shape kind '" + kind + "'";
    }
    return {};
}

// The shaft goes first so that the cap, which reaches down to 0.34 of the height, covers its top
// at 0.3. With short=1 the cap is left out and the shaft's own rounded top shows; the valve and
// tube are separate settings and keep their places either way.
std::string drawTrocar(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const bool shortCap = request.look.get("short") == "1";
    roundedRect(cr, w * 0.38, h * 0.3, w * 0.24, h * 0.68, 10);
    fillOutlined(cr, parseColour("#c0c8d4"), 4);
    if (!shortCap) {
        roundedRect(cr, w * 0.12, h * 0.12, w * 0.76, h * 0.22, 20);
        fillOutlined(cr, parseColour("#52c7a0"), 5);
    }
    if (request.look.get("valve") == "1") {
        circle(cr, w * 0.8, h * 0.23, w * 0.1);
        fillOutlined(cr, parseColour("#ffb020"), 4);
    }
    if (request.look.get("tube") == "1") {
        // The tube ends exactly on the top right corner, so it seems to run on out of the picture.
        cairo_move_to(cr, w * 0.85, h * 0.23);
        cairo_curve_to(cr, w, h * 0.2, w, h * 0.05, w, 0);
        cairo_set_line_width(cr, 12);
        setColour(cr, parseColour("#8fd3ff"));
        cairo_stroke(cr);
    }
    return {};
}

// Dark edges with a clear middle.
std::string drawVignette(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    // Both radii follow the width. At 1000 by 600 the shade starts 420 from the centre, so the
    // middle of the top edge, 300 away, stays clear, while a corner, 583 away, is about halfway to
    // 750 and gets an opacity near 0.35.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(w / 2, h / 2, w * 0.42, w / 2, h / 2, w * 0.75);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.05, 0.03, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.05, 0.03, 0.08, 0.7);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    return {};
}

// A surgical drape over the face: a mid-tone cloth with soft folds and an almond
// opening, hole=X,Y,RX,RY (bottom-left), lined with the lids' skin. Laid above the
// eyeball it keeps whatever moves under it inside the eye opening.
std::string drawDrape(cairo_t* cr, const PictureRequest& request) {
    const double h = request.height();
    double hx = request.width() / 2;
    double hy = h / 2;
    double rx = 190;
    double ry = 142;
    const std::string hole = request.look.get("hole", "384,512,190,142");
    // All four numbers must be read, so on success the starting values above are all replaced; the
    // default hole comes from the setting's own fallback.
    if (std::sscanf(hole.c_str(), "%lf,%lf,%lf,%lf", &hx, &hy, &rx, &ry) != 4) {
        return "drape hole must be X,Y,RX,RY";
    }
    // From bottom-left to cairo's top-left origin: in a picture 1024 high, 400 becomes 624.
    hy = h - hy;
    const Colour cloth = parseColour(request.look.get("colour", "#7cc3bd"));
    setColour(cr, cloth);
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, darker(cloth, 0.12));
    cairo_set_line_width(cr, 10);
    // The folds stand at fixed pixel positions, not fractions of the width. They run from 20 above
    // the picture to 20 below it, which keeps their round ends out of sight.
    for (const double x : {90.0, 250.0, 540.0, 690.0}) {
        cairo_move_to(cr, x, -20);
        cairo_curve_to(cr, x + 30, h * 0.3, x - 30, h * 0.7, x + 10, h + 20);
    }
    cairo_stroke(cr);
    // Adds the same number of pixels to both radii, so the lining is equally wide at the sides and
    // at the top and bottom: 190 by 142 grown by 34 becomes 224 by 176. The restore leaves the
    // path ready for an unsquashed outline.
    const auto almond = [&](double grow) {
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_scale(cr, 1, (ry + grow) / (rx + grow));
        circle(cr, 0, 0, rx + grow);
        cairo_restore(cr);
    };
    almond(34);
    fillOutlined(cr, parseColour("#e8b48f"), 6);
    almond(0);
    // CLEAR erases to transparency through lining, folds and cloth alike, so the hole must be cut
    // after them. The operator has to go back to OVER, or the rim below would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The fill used up the path, so it is built again for the rim, which lies half inside the
    // hole.
    almond(0);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return {};
}

std::string drawBubble(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Squashed a little, and never taller than the picture.
    const double r = w / 2 - 5;
    // The smaller factor wins. At 100 by 60, r is 45 and (30 - 4) / 45 = 0.58 beats 0.9, giving a
    // half height of 26; at 100 by 100 the 0.9 holds.
    cairo_scale(cr, 1, std::min(request.look.get("wobble") == "1" ? 0.82 : 0.9, (h / 2 - 4) / r));
    circle(cr, 0, 0, r);
    cairo_restore(cr);
    setColour(cr, {0.85, 0.95, 1, 0.55});
    // Keeps the path so that the white rim follows the same oval.
    cairo_fill_preserve(cr);
    setColour(cr, {1, 1, 1, 0.95});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, w * 0.35, h * 0.35, w * 0.1);
    setColour(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
    return {};
}

std::string drawWire(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    // Anything but "down" counts as up, which only picks the fallbacks for ends and sag. As y
    // grows downwards, an up wire has the larger value at its ends.
    const bool up = request.look.get("arch") != "down";
    const bool held = request.look.get("held") == "1";
    // ends=F: the height of the wire's ends; sag=F: of its curve's control points;
    // inset=F: how far in those sit (all fractions of the picture), so a wire in place
    // can follow its row of brackets.
    const double top = h * request.look.number("ends", up ? 0.75 : 0.2);
    const double bottom = h * request.look.number("sag", up ? 0.15 : 0.85);
    const double inset = request.look.number("inset", 0.3);
    cairo_move_to(cr, 10, top);
    cairo_curve_to(cr, w * inset, bottom, w * (1 - inset), bottom, w - 10, top);
    strokeTwice(cr, 10, kInk, 6, parseColour("#dfe6ef"));
    if (held) {
        // Tweezers from below pinch the wire at its middle.
        const double middle = (2 * top + 6 * bottom) / 8;
        for (const double side : {-1.0, 1.0}) {
            cairo_move_to(cr, w * 0.5 + side * 3, middle - 4);
            // The legs open from 3 to 16 pixels either side and run past the bottom edge, so their
            // ends are not seen.
            cairo_line_to(cr, w * 0.5 + side * 16, h + 4);
            strokeTwice(cr, 13, kInk, 7, parseColour("#c0c8d4"));
        }
    }
    return {};
}

// Water with a wavy top; inside=X,Y,RX,RY (the picture's own bottom-left coordinates)
// keeps it within an oval, the mouth it pools in.
std::string drawWater(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const std::string inside = request.look.get("inside");
    if (!inside.empty()) {
        double ox = 0;
        double oy = 0;
        double rx = 0;
        double ry = 0;
        // The radii must be above zero because the squash below divides by rx, and a zero ry would
        // give a scale cairo cannot invert.
        if (std::sscanf(inside.c_str(), "%lf,%lf,%lf,%lf", &ox, &oy, &rx, &ry) != 4 || rx <= 0 ||
            ry <= 0) {
            return "water inside must be X,Y,RX,RY";
        }
        cairo_save(cr);
        cairo_translate(cr, ox, h - oy);
        cairo_scale(cr, 1, ry / rx);
        circle(cr, 0, 0, rx);
        cairo_restore(cr);
        // Must follow the restore, which would otherwise undo the clip. The water's own outline is
        // clipped next, and the two clips intersect.
        cairo_clip(cr);
    }
    cairo_move_to(cr, 0, h * 0.15);
    for (int i = 0; i <= 8; ++i) {
        // Nine points joined by straight lines, even ones high and odd ones low: in a picture 800
        // by 100 they run 0,12 then 100,20 then 200,12.
        cairo_line_to(cr, i * w / 8, h * (i % 2 == 0 ? 0.12 : 0.2));
    }
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Fading out towards the sides, so the pool has no straight edge.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.3, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.7, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    setColour(cr, {0.45, 0.75, 1, 0.6});
    // The fade multiplies the water's own opacity, so at 0.15 of the width it is 0.6 * 0.5 = 0.3.
    cairo_mask(cr, fade);
    cairo_move_to(cr, 0, h * 0.15);
    // Must repeat the points of the clipped outline so that the crest sits on the water's edge.
    // The clip hides the upper half of the stroke.
    for (int i = 0; i <= 8; ++i) {
        cairo_line_to(cr, i * w / 8, h * (i % 2 == 0 ? 0.12 : 0.2));
    }
    // The crest is stroked into a group so that it can become the source and take the same
    // sideways fade. The path built above survives the push.
    cairo_push_group(cr);
    cairo_set_line_width(cr, 8);
    setColour(cr, {1, 1, 1, 0.7});
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    return {};
}

std::string drawAir(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    // The bubbles grow as they climb to the right, from a radius of 0.1 to 0.19 of the width.
    // Heights follow the width too, so the picture needs to be at least 0.8 of its width high.
    for (int i = 0; i < 4; ++i) {
        circle(cr, w * (0.3 + 0.15 * i), w * (0.7 - 0.15 * i), w * (0.1 + 0.03 * i));
    }
    setColour(cr, {1, 1, 1, 0.75});
    // One fill for all four, so where neighbours overlap the white is no denser.
    cairo_fill(cr);
    return {};
}

// Draws around cx, cy in units of s, half the size. An art name not listed here draws nothing and
// reports nothing.
void drawArtIcon(cairo_t* cr, const std::string& art, double cx, double cy, double size) {
    const double s = size / 2;
    if (art == "teeth") {
        for (int i = -1; i <= 1; ++i) {
            // With a size of 200 the teeth are 50 wide and 55 apart, which leaves gaps of 5.
            roundedRect(cr, cx + i * s * 0.55 - s * 0.25, cy - s * 0.4, s * 0.5, s * 0.7, s * 0.15);
            fillOutlined(cr, parseColour("#ffffff"), 4);
        }
        line(cr, cx - s * 0.8, cy - s * 0.05, cx + s * 0.8, cy - s * 0.05, 5, kInk);
        for (int i = -1; i <= 1; ++i) {
            // The brackets come after the wire to cover it, and are centred on its height: -0.15 +
            // 0.1 = -0.05 of s.
            roundedRect(cr, cx + i * s * 0.55 - s * 0.1, cy - s * 0.15, s * 0.2, s * 0.2, 3);
            fillOutlined(cr, parseColour("#c0c8d4"), 3);
        }
    } else if (art == "tummy") {
        // A child's middle: arms at the sides, the T-shirt lifted over a round tummy
        // with its belly button and a plaster.
        const Colour skin = parseColour("#f3c6a5");
        for (const double side : {-1.0, 1.0}) {
            // Arms, neck and tummy come before the shirt, which hides their upper or lower ends.
            // Arms and sleeves reach slightly past s, so a size of 200 needs about 102 pixels plus
            // the outline to each side.
            roundedRect(cr, cx + side * s * 0.86 - s * 0.15, cy - s * 0.5, s * 0.3, s * 1.0,
                        s * 0.15);
            fillOutlined(cr, skin, 4);
        }
        roundedRect(cr, cx - s * 0.2, cy - s * 1.08, s * 0.4, s * 0.4, s * 0.12);
        fillOutlined(cr, skin, 4);
        cairo_move_to(cr, cx - s * 0.6, cy - s * 0.25);
        cairo_curve_to(cr, cx - s * 0.75, cy + s * 0.35, cx - s * 0.5, cy + s * 0.85, cx,
                       cy + s * 0.85);
        cairo_curve_to(cr, cx + s * 0.5, cy + s * 0.85, cx + s * 0.75, cy + s * 0.35, cx + s * 0.6,
                       cy - s * 0.25);
        cairo_close_path(cr);
        fillOutlined(cr, skin, 5);
        cairo_move_to(cr, cx - s * 0.62, cy - s * 0.05);
        cairo_line_to(cr, cx - s * 0.64, cy - s * 0.48);
        cairo_line_to(cr, cx - s * 1.02, cy - s * 0.34);
        cairo_line_to(cr, cx - s * 0.92, cy - s * 0.7);
        cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.85, cx - s * 0.3, cy - s * 0.88, cx,
                       cy - s * 0.88);
        cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.88, cx + s * 0.6, cy - s * 0.85, cx + s * 0.92,
                       cy - s * 0.7);
        cairo_line_to(cr, cx + s * 1.02, cy - s * 0.34);
        cairo_line_to(cr, cx + s * 0.64, cy - s * 0.48);
        cairo_line_to(cr, cx + s * 0.62, cy - s * 0.05);
        cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.06, cx - s * 0.3, cy + s * 0.06, cx - s * 0.62,
                       cy - s * 0.05);
        cairo_close_path(cr);
        fillOutlined(cr, parseColour("#ff8a3d"), 5);
        // With y downwards, 0 to pi is the lower half of the circle, so the collar hangs below the
        // neckline.
        cairo_arc(cr, cx, cy - s * 0.88, s * 0.22, 0, M_PI);
        setColour(cr, darker(parseColour("#ff8a3d"), 0.55));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        circle(cr, cx, cy + s * 0.45, s * 0.08);
        fillOutlined(cr, parseColour("#d9a07c"), 3);
        plaster(cr, cx + s * 0.3, cy + s * 0.16, s * 0.6, s * 0.22, -0.55, 3);
    } else if (art == "eye") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The white is 0.8 by 0.48 of s, which leaves room for the iris of 0.35.
        cairo_scale(cr, 1, 0.6);
        circle(cr, 0, 0, s * 0.8);
        cairo_restore(cr);
        fillOutlined(cr, parseColour("#ffffff"), 5);
        circle(cr, cx, cy, s * 0.35);
        fillOutlined(cr, parseColour("#4a7bd1"), 4);
        circle(cr, cx, cy, s * 0.15);
        setColour(cr, kInk);
        cairo_fill(cr);
    } else if (art == "laser") {
        // A laser wand shining a bright beam down onto a sparkle.
        const double hx = cx + s * 0.1;
        const double hy = cy - s * 0.15;
        const double bx = cx - s * 0.55;
        const double by = cy + s * 0.6;
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, bx, by);
        strokeTwice(cr, s * 0.34, parseColour("#ffb3ef"), s * 0.14, parseColour("#ffffff"));
        starPath(cr, bx, by, s * 0.38, 0.42);
        fillOutlined(cr, parseColour("#ff4fd8"), 4);
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        // Turns the x axis to point from the star to the wand, about 49 degrees up to the right,
        // so the wand's parts are laid out along x, away from the beam. Drawn last, its nozzle
        // covers the beam's upper end.
        cairo_rotate(cr, std::atan2(hy - by, hx - bx));
        roundedRect(cr, s * 0.1, -s * 0.25, s * 1.0, s * 0.5, s * 0.25);
        fillOutlined(cr, parseColour("#b28dff"), 5);
        roundedRect(cr, -s * 0.08, -s * 0.16, s * 0.24, s * 0.32, 5);
        fillOutlined(cr, parseColour("#c0c8d4"), 4);
        circle(cr, s * 0.62, 0, s * 0.1);
        fillOutlined(cr, parseColour("#ff4fd8"), 3);
        cairo_restore(cr);
    }
}

}  // namespace assetgen

// The `tool` recipe: every instrument the player picks up, drawn as a few rounded
// shapes. A held picture names its working tip (tip=X,Y, bottom-left origin) where
// the scene's invisible probe works; the tool is drawn from that tip back towards the
// picture's centre, where the finger holds it. Tool-bar icons have no tip and show
// the same instrument diagonally.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/figures.h"
#include "tools/assetgen/picture/recipes_all.h"

namespace assetgen {
namespace {

const Colour kSteel = {0.78, 0.81, 0.86, 1};
const Colour kInk = {0.24, 0.21, 0.31, 1};

// Where the picture is, seen from a tool's axis: the tip at (x, y) of the surface,
// the axis turned by `angle`, the picture spanning [left, right] x [0, bottom].
struct Frame {
    double x, y, angle, left, right, bottom;

    // From the axis point (along, across) to the nearest edge of the picture; negative
    // outside it.
    double room(double along, double across) const {
        const double px = x + along * std::cos(angle) - across * std::sin(angle);
        const double py = y + along * std::sin(angle) + across * std::cos(angle);
        return std::min({px - left, right - px, py, bottom - py});
    }
};

// A shape along the x axis from the tip (x = 0) back to x = length, `thick` across.
struct Axis {
    double length;
    double thick;
    bool flag;      // a per-kind variant: squeezed, lit, closed, idle, ...
    int frame;      // animation frame from 1
    bool held;      // a held picture, not a tool-bar icon
    bool holding;   // the grasper holds a piece of the gallbladder
    Frame picture;  // for parts that must shrink to stay inside the picture

    // `wanted`, or less so that a circle of that radius at (along, across) fits.
    double fit(double wanted, double along, double across) const {
        return std::max(2.0, std::min(wanted, picture.room(along, across) - 3));
    }
};

void rod(cairo_t* cr, double x0, double x1, double half, Colour colour, double outline = 4) {
    roundedRect(cr, x0, -half, x1 - x0, 2 * half, half);
    fillOutlined(cr, colour, outline);
}

void cone(cairo_t* cr, double x0, double x1, double half0, double half1, Colour colour) {
    cairo_move_to(cr, x0, -half0);
    cairo_line_to(cr, x1, -half1);
    cairo_line_to(cr, x1, half1);
    cairo_line_to(cr, x0, half0);
    cairo_close_path(cr);
    fillOutlined(cr, colour, 4);
}

void shine(cairo_t* cr, double x0, double x1, double y) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    setColour(cr, {1, 1, 1, 0.7});
    cairo_stroke(cr);
}

// A soft round glow that fades out within `r`.
void glow(cairo_t* cr, double x, double y, double r, Colour colour) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(pattern, 0.4, colour.r, colour.g, colour.b, 0.7);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, pattern);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// Short text centred at (x, y) along the tool, turned so it never reads upside down.
void label(cairo_t* cr, const std::string& text, double x, double y, double w, double h) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (m.xx < 0) {
        cairo_rotate(cr, M_PI);
    }
    TextStyle style;
    style.size = h;
    style.minSize = 6;
    style.colour = {1, 1, 1, 1};
    style.singleLine = true;
    drawText(cr, text, -w / 2, -h / 2, w, h, style);
    cairo_restore(cr);
}

// Two finger rings at the end of a long instrument, like a pair of scissors.
void fingerRings(cairo_t* cr, double x, double spread, double r, Colour colour) {
    for (const double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, side * spread, r, 0, 2 * M_PI);
        strokeTwice(cr, r * 0.7, kInk, r * 0.4, colour);
    }
}

using AxisDrawer = std::function<void(cairo_t*, const Axis&)>;

const std::map<std::string, AxisDrawer>& axisTools() {
    static const std::map<std::string, AxisDrawer> tools = {
        {"razor",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, a.thick * 0.3, a.length, a.thick * 0.16, parseColour("#7ed957"));
             roundedRect(cr, -a.thick * 0.18, -a.thick * 0.5, a.thick * 0.42, a.thick, 10);
             fillOutlined(cr, parseColour("#5ad1ff"), 4);
             if (a.flag) {
                 circle(cr, -a.thick * 0.1, -a.thick * 0.25,
                        a.fit(a.thick * 0.2, -a.thick * 0.1, -a.thick * 0.25));
                 circle(cr, -a.thick * 0.05, a.thick * 0.2,
                        a.fit(a.thick * 0.22, -a.thick * 0.05, a.thick * 0.2));
                 fillOutlined(cr, parseColour("#ffffff"), 3);
             }
         }},
        {"ointment",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.thick * 0.5, a.thick * 0.12, a.thick * 0.2, parseColour("#ffffff"));
             cairo_move_to(cr, a.thick * 0.5, -a.thick * 0.36);
             cairo_line_to(cr, a.length, -a.thick * 0.5);
             cairo_line_to(cr, a.length, a.thick * 0.5);
             cairo_line_to(cr, a.thick * 0.5, a.thick * 0.36);
             cairo_close_path(cr);
             fillOutlined(cr, parseColour("#ffc857"), 4);
             shine(cr, a.thick * 0.7, a.length - 20, -a.thick * 0.2);
         }},
        {"laser",
         [](cairo_t* cr, const Axis& a) {
             if (!a.held) {
                 glow(cr, 0, 0, a.thick * 0.35, parseColour("#ff4fd8"));
             }
             cone(cr, 0, a.thick * 0.6, a.thick * 0.12, a.thick * 0.3, kSteel);
             circle(cr, a.thick * 0.02, 0, a.thick * 0.1);
             fillOutlined(cr, parseColour("#ff8fe6"), 3);
             rod(cr, a.thick * 0.5, a.length, a.thick * 0.32, parseColour("#b28dff"));
             roundedRect(cr, a.length * 0.45, -a.thick * 0.85, a.length * 0.3, a.thick * 0.6, 14);
             fillOutlined(cr, parseColour("#8f6ae6"), 4);
             // A lightning zap on the control box.
             const double zx = a.length * 0.6;
             const double zy = -a.thick * 0.55;
             const double z = a.thick * 0.2;
             cairo_move_to(cr, zx + z * 0.9, zy - z * 0.6);
             cairo_line_to(cr, zx - z * 0.1, zy - z * 0.15);
             cairo_line_to(cr, zx + z * 0.2, zy + z * 0.2);
             cairo_line_to(cr, zx - z * 0.9, zy + z * 0.6);
             cairo_line_to(cr, zx + z * 0.1, zy + z * 0.05);
             cairo_line_to(cr, zx - z * 0.2, zy - z * 0.25);
             cairo_close_path(cr);
             fillOutlined(cr, parseColour("#ffd23f"), 2);
             shine(cr, a.thick * 0.8, a.length - 20, -a.thick * 0.15);
         }},
        {"iodine",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, a.thick * 0.4, a.length, a.thick * 0.08, parseColour("#f5d9a8"));
             circle(cr, a.thick * 0.15, 0, a.fit(a.thick * 0.32, a.thick * 0.15, 0));
             fillOutlined(cr, parseColour("#c8742a"), 4);
         }},
        {"scalpel",
         [](cairo_t* cr, const Axis& a) {
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, a.thick * 0.3, -a.thick * 0.45, a.thick * 0.8, -a.thick * 0.3,
                            a.thick * 0.9, -a.thick * 0.05);
             cairo_line_to(cr, a.thick * 0.9, a.thick * 0.12);
             cairo_close_path(cr);
             fillOutlined(cr, kSteel, 4);
             rod(cr, a.thick * 0.85, a.length, a.thick * 0.13, parseColour("#5ad1ff"));
         }},
        {"co2",
         [](cairo_t* cr, const Axis& a) {
             // The nozzle, a ribbed gas hose and the little gas bottle it comes from.
             cone(cr, 0, a.thick * 0.35, a.thick * 0.1, a.thick * 0.18, kSteel);
             const double bottle = a.length * 0.68;
             rod(cr, a.thick * 0.3, bottle + 4, a.thick * 0.12, parseColour("#8fd3ff"));
             for (double x = a.thick * 0.45; x < bottle - 6; x += a.thick * 0.22) {
                 cairo_move_to(cr, x, -a.thick * 0.1);
                 cairo_line_to(cr, x, a.thick * 0.1);
             }
             cairo_set_line_width(cr, 2.5);
             setColour(cr, darker(parseColour("#8fd3ff"), 0.3));
             cairo_stroke(cr);
             roundedRect(cr, bottle - a.thick * 0.12, -a.thick * 0.14, a.thick * 0.16,
                         a.thick * 0.28, 4);
             fillOutlined(cr, kSteel, 3);
             rod(cr, bottle, a.length, a.thick * 0.3, parseColour("#6f8fb8"));
             label(cr, "CO2", (bottle + a.length) / 2 + a.thick * 0.05, 0,
                   (a.length - bottle) * 0.8, a.thick * 0.36);
         }},
        {"camera",
         [](cairo_t* cr, const Axis& a) {
             // A thin scope with a light at its end, then the camera head with its lens.
             if (!a.held) {
                 glow(cr, 0, 0, a.thick * 0.3, parseColour("#fff3a0"));
             }
             rod(cr, 0, a.length * 0.7, a.thick * 0.1, kSteel);
             circle(cr, a.thick * 0.06, 0, a.thick * 0.07);
             fillOutlined(cr, parseColour("#5ad1ff"), 2);
             rod(cr, a.length * 0.62, a.length * 0.95, a.thick * 0.34, parseColour("#7a8cff"));
             circle(cr, a.length * 0.78, 0, a.thick * 0.2);
             fillOutlined(cr, parseColour("#ffffff"), 4);
             circle(cr, a.length * 0.78, 0, a.thick * 0.1);
             fillOutlined(cr, parseColour("#3d3550"), 0);
             circle(cr, a.length * 0.78 - a.thick * 0.04, -a.thick * 0.04, a.thick * 0.03);
             setColour(cr, {1, 1, 1, 1});
             cairo_fill(cr);
         }},
        {"clamp",
         [](cairo_t* cr, const Axis& a) {
             // Little toothed jaws, a long shaft and finger rings to squeeze it.
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, a.thick * 0.02, side * a.thick * 0.07);
                 cairo_line_to(cr, a.thick * 0.42, side * a.thick * 0.03);
                 strokeTwice(cr, a.thick * 0.12, kInk, a.thick * 0.07, kSteel);
             }
             rod(cr, a.thick * 0.36, a.length * 0.78, a.thick * 0.06, kSteel, 3);
             cairo_move_to(cr, a.length * 0.76, 0);
             cairo_line_to(cr, a.length * 0.84, -a.thick * 0.24);
             cairo_move_to(cr, a.length * 0.76, 0);
             cairo_line_to(cr, a.length * 0.84, a.thick * 0.24);
             strokeTwice(cr, a.thick * 0.12, kInk, a.thick * 0.07, kSteel);
             fingerRings(cr, a.length * 0.88, a.thick * 0.27, a.thick * 0.12,
                         parseColour("#ffb020"));
         }},
        {"clipper",
         [](cairo_t* cr, const Axis& a) {
             const double open = a.flag ? 0.02 : 0.12;
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, 0, side * a.thick * open);
                 cairo_line_to(cr, a.thick * 0.6, side * a.thick * 0.05);
                 cairo_set_line_width(cr, a.thick * 0.1);
                 setColour(cr, kInk);
                 cairo_stroke(cr);
             }
             rod(cr, a.thick * 0.5, a.length * 0.8, a.thick * 0.07, kSteel);
             rod(cr, a.length * 0.75, a.length, a.thick * 0.2, parseColour("#52c7a0"));
             if (a.holding) {
                 cairo_save(cr);
                 cairo_translate(cr, a.thick * 0.2, 0);
                 cairo_scale(cr, 0.85, 1);
                 circle(cr, 0, 0, a.thick * 0.18);
                 cairo_restore(cr);
                 fillOutlined(cr, parseColour("#7fc96b"), 4);
             }
         }},
        {"scissors",
         [](cairo_t* cr, const Axis& a) {
             const double open = 0.32 - 0.07 * (a.frame - 1);
             // The finger rings come in along the handles until both fit the picture.
             const double ring = a.thick * 0.2;
             const auto ringRoom = [&](double along, double side) {
                 const double turn = side * open;
                 const double x = along * std::cos(turn) - side * a.thick * 0.3 * std::sin(turn);
                 const double y = along * std::sin(turn) + side * a.thick * 0.3 * std::cos(turn);
                 return a.picture.room(a.thick * 0.9 + x, y);
             };
             double rings = a.length - a.thick * 1.1;
             while (rings > a.thick * 0.6 &&
                    std::min(ringRoom(rings, -1), ringRoom(rings, 1)) < ring + 4) {
                 rings -= 2;
             }
             for (const double side : {-1.0, 1.0}) {
                 cairo_save(cr);
                 cairo_translate(cr, a.thick * 0.9, 0);
                 cairo_rotate(cr, side * open);
                 cairo_move_to(cr, 0, 0);
                 cairo_line_to(cr, -a.thick * 0.9, side * a.thick * 0.02);
                 cairo_line_to(cr, -a.thick * 0.1, side * a.thick * 0.12);
                 cairo_close_path(cr);
                 fillOutlined(cr, kSteel, 4);
                 cairo_move_to(cr, 0, 0);
                 cairo_line_to(cr, rings - a.thick * 0.2, side * a.thick * 0.25);
                 cairo_set_line_width(cr, a.thick * 0.1);
                 setColour(cr, kInk);
                 cairo_stroke(cr);
                 circle(cr, rings, side * a.thick * 0.3, ring);
                 fillOutlined(cr, parseColour("#ff8fb1"), 5);
                 cairo_restore(cr);
             }
         }},
        {"cautery",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.thick * 0.5, a.thick * 0.04, a.thick * 0.12, kSteel);
             rod(cr, a.thick * 0.45, a.length, a.thick * 0.18, parseColour("#ffd166"));
             circle(cr, a.length * 0.45, -a.thick * 0.18, a.thick * 0.09);
             fillOutlined(cr, parseColour("#ff5a5a"), 3);
         }},
        {"stapler",
         [](cairo_t* cr, const Axis& a) {
             roundedRect(cr, 0, -a.thick * 0.25, a.length * 0.5, a.thick * 0.5, 16);
             fillOutlined(cr, parseColour("#9aa7b8"), 4);
             rod(cr, a.length * 0.4, a.length, a.thick * 0.16, parseColour("#52c7a0"));
         }},
        {"wipe",
         [](cairo_t* cr, const Axis& a) {
             // A wet alcohol pad on a pair of tweezers; a blue drop says it is wet.
             rod(cr, a.thick * 0.25, a.length, a.thick * 0.06, kSteel);
             roundedRect(cr, -a.thick * 0.3, -a.thick * 0.35, a.thick * 0.6, a.thick * 0.7, 12);
             fillOutlined(cr, parseColour("#eef9ff"), 4);
             const double d = a.thick * 0.13;
             cairo_move_to(cr, -d * 1.2, 0);
             cairo_curve_to(cr, -d * 0.2, -d * 0.9, d * 0.9, -d * 0.7, d * 0.9, 0);
             cairo_curve_to(cr, d * 0.9, d * 0.7, -d * 0.2, d * 0.9, -d * 1.2, 0);
             fillOutlined(cr, parseColour("#5ad1ff"), 2);
         }},
        {"needle",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.22, a.thick * 0.04, kSteel, 2);
             rod(cr, a.length * 0.2, a.length * 0.8, a.thick * 0.22, parseColour("#e9f6ff"));
             rod(cr, a.length * 0.8, a.length, a.thick * 0.08, parseColour("#7a8cff"));
         }},
        {"ivtube",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.thick * 0.5, a.thick * 0.05, kSteel, 2);
             roundedRect(cr, a.thick * 0.45, -a.thick * 0.2, a.thick * 0.5, a.thick * 0.4, 8);
             fillOutlined(cr, parseColour("#ffd166"), 4);
             cairo_move_to(cr, a.thick * 0.95, 0);
             cairo_curve_to(cr, a.length * 0.5, a.thick * 0.6, a.length * 0.7, -a.thick * 0.6,
                            a.length, 0);
             strokeTwice(cr, a.thick * 0.12, kInk, a.thick * 0.07, parseColour("#bfe6ff"));
         }},
        {"dropper",
         [](cairo_t* cr, const Axis& a) {
             // A glass tube with eye drops in it and the rubber bulb on top; squeezed,
             // the bulb is pressed thin.
             cone(cr, 0, a.length * 0.64, a.thick * 0.05, a.thick * 0.14, parseColour("#e9f6ff"));
             cone(cr, a.length * 0.1, a.length * 0.36, a.thick * 0.065, a.thick * 0.1,
                  parseColour("#8fd3ff"));
             shine(cr, a.length * 0.2, a.length * 0.55, -a.thick * 0.05);
             cairo_save(cr);
             cairo_translate(cr, a.length * 0.78, 0);
             cairo_scale(cr, 1, a.flag ? 0.62 : 1);
             roundedRect(cr, -a.length * 0.17, -a.thick * 0.24, a.length * 0.36, a.thick * 0.48,
                         a.thick * 0.22);
             cairo_restore(cr);
             fillOutlined(cr, parseColour("#ff5a5a"), 4);
             roundedRect(cr, a.length * 0.58, -a.thick * 0.17, a.length * 0.06, a.thick * 0.34, 3);
             fillOutlined(cr, parseColour("#e04848"), 3);
         }},
        {"speculum",
         [](cairo_t* cr, const Axis& a) {
             // Two sturdy wire arms meeting at the handle, each ending in a round lid
             // hook at the working end.
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, 0, side * a.thick * 0.3);
                 cairo_curve_to(cr, a.length * 0.2, side * a.thick * 0.45, a.length * 0.5,
                                side * a.thick * 0.1, a.length, 0);
                 strokeTwice(cr, a.thick * 0.16, kInk, a.thick * 0.1, kSteel);
                 circle(cr, 0, side * a.thick * 0.3,
                        a.fit(a.thick * 0.12, 0, side * a.thick * 0.3));
                 fillOutlined(cr, kSteel, 4);
             }
         }},
        {"syringe",
         [](cairo_t* cr, const Axis& a) {
             // A soft, round-ended straw rather than a sharp needle: it only touches
             // the eye, and a little air bubble waits at its end.
             const double push = 0.12 * (a.frame - 1) / 7.0;
             rod(cr, a.thick * 0.05, a.length * 0.28, a.thick * 0.1, parseColour("#bfe6ff"), 3);
             circle(cr, 0, 0, a.thick * 0.11);
             setColour(cr, {1, 1, 1, 0.85});
             cairo_fill_preserve(cr);
             setColour(cr, parseColour("#8fd3ff"));
             cairo_set_line_width(cr, 3);
             cairo_stroke(cr);
             rod(cr, a.length * 0.25, a.length * 0.72, a.thick * 0.3, parseColour("#e9f6ff"));
             rod(cr, a.length * 0.27, a.length * (0.65 - push * 2.5), a.thick * 0.2,
                 parseColour("#bfe6ff"), 0);
             rod(cr, a.length * (0.7 - push * 2.5), a.length, a.thick * 0.1,
                 parseColour("#7a8cff"));
         }},
        {"freeze",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.55, a.thick * 0.05, kSteel);
             circle(cr, 0, 0, a.thick * 0.09);
             fillOutlined(cr, parseColour("#aef3ff"), 3);
             rod(cr, a.length * 0.5, a.length, a.thick * 0.2, parseColour("#5ad1ff"));
         }},
        {"polisher",
         [](cairo_t* cr, const Axis& a) {
             // A handpiece with a blue grip; the pink rubber cup at its head spins (its
             // ribs turn from frame to frame).
             cone(cr, a.thick * 0.2, a.length, a.thick * 0.12, a.thick * 0.22,
                  parseColour("#e9f6ff"));
             rod(cr, a.length * 0.45, a.length * 0.7, a.thick * 0.21, parseColour("#7a8cff"));
             rod(cr, a.length * 0.92, a.length, a.thick * 0.2, parseColour("#7a8cff"));
             const double cup = a.fit(a.thick * 0.22, 0, 0);
             cairo_save(cr);
             cairo_rotate(cr, (a.frame - 1) * M_PI / 8);
             circle(cr, 0, 0, cup);
             fillOutlined(cr, parseColour("#ffb3c7"), 4);
             circle(cr, 0, 0, cup * 0.45);
             fillOutlined(cr, parseColour("#ff8fb1"), 3);
             for (int i = 0; i < 6; ++i) {
                 const double t = i * M_PI / 3;
                 cairo_move_to(cr, std::cos(t) * cup * 0.5, std::sin(t) * cup * 0.5);
                 cairo_line_to(cr, std::cos(t) * cup * 0.9, std::sin(t) * cup * 0.9);
             }
             cairo_set_line_width(cr, 3);
             setColour(cr, kInk);
             cairo_stroke(cr);
             cairo_restore(cr);
         }},
        {"waterpick",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.35, a.thick * 0.05, kSteel);
             rod(cr, a.length * 0.3, a.length, a.thick * 0.16,
                 parseColour(a.flag ? "#b7a6ff" : "#8fd3ff"));
             rod(cr, a.length * 0.42, a.length * 0.5, a.thick * 0.19, parseColour("#5ad1ff"));
             if (!a.held) {
                 // Water drops spraying from the nozzle.
                 for (int i = 0; i < 3; ++i) {
                     const double x = -a.thick * (0.12 + 0.14 * i);
                     const double y = a.thick * (i - 1) * 0.16;
                     circle(cr, x, y, a.thick * 0.06);
                     fillOutlined(cr, parseColour("#5ad1ff"), 2);
                 }
             }
         }},
        {"airsyringe",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.35, a.thick * 0.05, kSteel);
             rod(cr, a.length * 0.3, a.length, a.thick * 0.16, parseColour("#ffd166"));
             circle(cr, a.length * 0.55, -a.thick * 0.16, a.thick * 0.08);
             fillOutlined(cr, parseColour("#7a8cff"), 3);
             if (!a.held) {
                 // Puffs of air from the nozzle.
                 for (int i = 0; i < 3; ++i) {
                     cairo_new_sub_path(cr);
                     cairo_arc(cr, -a.thick * 0.1, 0, a.thick * (0.12 + 0.1 * i), M_PI * 0.7,
                               M_PI * 1.3);
                 }
                 cairo_set_line_width(cr, 4);
                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                 setColour(cr, parseColour("#8fb6c9"));
                 cairo_stroke(cr);
             }
         }},
        {"suction",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.length * 0.3, a.thick * 0.14, a.thick * 0.08, parseColour("#e9f6ff"));
             rod(cr, a.length * 0.28, a.length, a.thick * 0.1, parseColour("#52c7a0"));
         }},
        {"bonding",
         [](cairo_t* cr, const Axis& a) {
             // A fine brush: a tuft wet with glue on a thin stem and a purple handle.
             rod(cr, a.thick * 0.1, a.length, a.thick * 0.035, kSteel, 3);
             rod(cr, std::max(a.thick * 0.6, a.length * 0.45), a.length, a.thick * 0.08,
                 parseColour("#b28dff"), 3);
             cone(cr, 0, a.thick * 0.2, a.thick * 0.03, a.thick * 0.07, parseColour("#fff7c2"));
             circle(cr, 0, 0, a.thick * 0.06);
             fillOutlined(cr, parseColour("#fff7c2"), 2);
         }},
        {"bracket",
         [](cairo_t* cr, const Axis& a) {
             roundedRect(cr, -a.thick * 0.16, -a.thick * 0.16, a.thick * 0.32, a.thick * 0.32, 5);
             fillOutlined(cr, kSteel, 3);
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, a.thick * 0.1, side * a.thick * 0.12);
                 cairo_line_to(cr, a.length, side * a.thick * 0.2);
                 cairo_set_line_width(cr, a.thick * 0.08);
                 setColour(cr, kInk);
                 cairo_stroke(cr);
             }
         }},
        {"curing",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.thick * 0.4, a.thick * 0.12, a.thick * 0.16,
                  parseColour(a.flag ? "#b8c8ff" : "#7a8cff"));
             rod(cr, a.thick * 0.35, a.length, a.thick * 0.16, parseColour("#e9f6ff"));
             if (a.flag) {
                 // The blue light shines over the head; the halo sits a little up the head
                 // so that it fits a tip close to an edge.
                 const double back = a.thick * 0.2;
                 glow(cr, back, 0, a.fit(a.thick * 0.45, back, 0) + 3, parseColour("#5a78ff"));
             }
         }},
        {"band",
         [](cairo_t* cr, const Axis& a) {
             // A shiny steel ring (the band that goes round a back tooth) in tweezers.
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, a.thick * 0.12, side * a.thick * 0.05);
                 cairo_line_to(cr, a.length, side * a.thick * 0.14);
                 strokeTwice(cr, a.thick * 0.08, kInk, a.thick * 0.04, kSteel);
             }
             cairo_save(cr);
             cairo_scale(cr, 0.8, 1);
             cairo_new_sub_path(cr);
             cairo_arc(cr, 0, 0, a.thick * 0.17, 0, 2 * M_PI);
             cairo_restore(cr);
             strokeTwice(cr, a.thick * 0.11, kInk, a.thick * 0.06, kSteel);
         }},
    };
    return tools;
}

// Tools with no single tip axis, drawn in the middle of the picture.
bool drawCentred(cairo_t* cr, const std::string& kind, double w, double h) {
    if (kind == "goggles") {
        // Safety goggles: a strap behind two wide tinted lenses in a frame.
        const double lensH = std::min(h * 0.7, w * 0.36);
        const double top = h / 2 - lensH / 2;
        roundedRect(cr, w * 0.03, h / 2 - lensH * 0.16, w * 0.94, lensH * 0.32, lensH * 0.16);
        fillOutlined(cr, parseColour("#7a8cff"), 4);
        for (const double side : {-1.0, 1.0}) {
            const double cx = w / 2 + side * w * 0.22;
            roundedRect(cr, cx - w * 0.2, top, w * 0.4, lensH, lensH * 0.45);
            fillOutlined(cr, parseColour("#3d3550"), 0);
            roundedRect(cr, cx - w * 0.2 + 6, top + 6, w * 0.4 - 12, lensH - 12, lensH * 0.38);
            fillOutlined(cr, parseColour("#5ad1ff"), 0);
            circle(cr, cx - w * 0.08, top + lensH * 0.32, lensH * 0.12);
            setColour(cr, {1, 1, 1, 0.8});
            cairo_fill(cr);
        }
        return true;
    }
    if (kind == "icebag") {
        cairo_move_to(cr, w * 0.5, h * 0.08);
        cairo_curve_to(cr, w * 0.95, h * 0.2, w * 0.98, h * 0.9, w * 0.5, h * 0.92);
        cairo_curve_to(cr, w * 0.02, h * 0.9, w * 0.05, h * 0.2, w * 0.5, h * 0.08);
        fillOutlined(cr, parseColour("#8fd3ff"), 5);
        roundedRect(cr, w * 0.4, h * 0.02, w * 0.2, h * 0.14, 6);
        fillOutlined(cr, parseColour("#5ad1ff"), 4);
        for (int i = 0; i < 3; ++i) {
            roundedRect(cr, w * (0.3 + 0.15 * i), h * (0.45 + 0.1 * (i % 2)), w * 0.12, w * 0.12,
                        5);
            fillOutlined(cr, parseColour("#e9f9ff"), 3);
        }
        return true;
    }
    if (kind == "cream") {
        roundedRect(cr, w * 0.25, h * 0.22, w * 0.5, h * 0.74, w * 0.12);
        fillOutlined(cr, parseColour("#ff8fb1"), 5);
        roundedRect(cr, w * 0.35, h * 0.1, w * 0.3, h * 0.14, 8);
        fillOutlined(cr, parseColour("#ffffff"), 4);
        roundedRect(cr, w * 0.55, h * 0.1, w * 0.22, h * 0.06, 6);
        fillOutlined(cr, parseColour("#ffffff"), 4);
        circle(cr, w * 0.5, h * 0.55, w * 0.14);
        fillOutlined(cr, parseColour("#ffffff"), 4);
        return true;
    }
    if (kind == "bandage") {
        plaster(cr, w / 2, h / 2, w * 0.9, h * 0.3, -0.5, 5);
        return true;
    }
    if (kind == "elastic") {
        circle(cr, w / 2, h / 2, std::min(w, h) * 0.3);
        setColour(cr, parseColour("#ff6fb5"));
        cairo_set_line_width(cr, std::min(w, h) * 0.12);
        cairo_stroke(cr);
        return true;
    }
    if (kind == "archwire") {
        cairo_move_to(cr, w * 0.1, h * 0.3);
        cairo_curve_to(cr, w * 0.3, h * 0.85, w * 0.7, h * 0.85, w * 0.9, h * 0.3);
        strokeTwice(cr, 9, kInk, 5, kSteel);
        return true;
    }
    return false;
}

}  // namespace

std::string drawTool(cairo_t* cr, const PictureRequest& request) {
    const Look& look = request.look;
    const std::string kind = look.get("kind");
    const double w = request.width();
    const double h = request.height();
    const double shift = look.number("shift", 0);
    cairo_translate(cr, shift, 0);
    const double areaW = w - shift;
    double tipX = 0;
    double tipY = 0;
    const bool held = parsePoint(look.get("tip"), tipX, tipY);
    // A centred tool's tip only says where it works; the can still sprays from its tip.
    if ((!held || kind != "cream") && drawCentred(cr, kind, areaW, h)) {
        return {};
    }
    if (!held) {
        tipX = areaW * 0.27;
        tipY = h * 0.27;
    }
    tipY = h - tipY;
    if (kind == "cream") {
        // The can stands in the middle; its spout reaches the tip, where the foam comes out.
        cairo_move_to(cr, areaW / 2, h * 0.2);
        cairo_line_to(cr, tipX, tipY);
        strokeTwice(cr, 18, kInk, 10, parseColour("#ffffff"));
        drawCentred(cr, kind, areaW, h);
        return {};
    }
    const auto found = axisTools().find(kind);
    if (found == axisTools().end()) {
        return drawCentred(cr, kind, areaW, h) ? "" : "unknown tool kind '" + kind + "'";
    }
    // From the tip through the centre (the finger) and on past it a little; with back=X,Y
    // (bottom-left origin) from the tip to that point, where a tube or cable joins it.
    double backX = 0, backY = 0;
    const bool toBack = held && parsePoint(look.get("back"), backX, backY);
    const double dx = toBack ? backX - tipX : areaW / 2 - tipX;
    const double dy = toBack ? (h - backY) - tipY : h / 2 - tipY;
    const double reach = std::hypot(dx, dy);
    const double thick =
        held ? std::clamp(std::min(areaW, h) * 0.45, 50.0, 150.0) : std::min(areaW, h) * 0.42;
    const double angle = held ? std::atan2(dy, dx) : std::atan2(-h, areaW);
    const Frame picture{tipX, tipY, angle, -shift, areaW, h};
    // The far end stays inside the picture, but the tool always passes the finger.
    double length = held ? std::max(reach * 1.5, 60.0) : std::hypot(areaW, h) * 0.6;
    while (!toBack && length > std::max(reach * 1.1, 60.0) &&
           picture.room(length, 0) < thick * 0.4) {
        length -= 2;
    }
    if (toBack) {
        length = reach;
    }
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, angle);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const bool flag = look.get("foam") == "1" || look.get("squeeze") == "1" ||
                      look.get("lit") == "1" || look.get("closed") == "1" ||
                      look.get("idle") == "1";
    found->second(cr, {length, thick, flag, static_cast<int>(look.number("frame", 1)), held,
                       look.get("holding") == "1", picture});
    cairo_restore(cr);
    return {};
}

}  // namespace assetgen

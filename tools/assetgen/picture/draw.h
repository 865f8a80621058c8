// Small cairo and pango helpers shared by the picture recipes: colours, rounded
// shapes with the house outline, and text fitted into a box.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rgb", "#rrggbb" or "#rrggbbaa"; anything else is magenta, so a typo shows.
Colour parseColour(const std::string& text);
std::string toHex(Colour colour);          // "#rrggbb"
Colour mix(Colour a, Colour b, double t);  // t = 0: a, 1: b
Colour darker(Colour c, double amount = 0.35);
Colour lighter(Colour c, double amount = 0.35);
void setColour(cairo_t* cr, Colour c);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path and strokes it with a darker outline of `width`.
void fillOutlined(cairo_t* cr, Colour fill, double width);
// A rounded box with the house look: fill, soft top highlight, darker outline.
void softBox(cairo_t* cr, double x, double y, double w, double h, double radius, Colour fill,
             double outline);
void circle(cairo_t* cr, double cx, double cy, double r);
// A sticking plaster `length` long and `width` wide centred at (cx, cy), turned by
// `angle`, with its white pad in the middle.
void plaster(cairo_t* cr, double cx, double cy, double length, double width, double angle,
             double outline);
// A back tooth `w` by `h` centred at (cx, cy) with a shiny metal band around it: the
// molar band of the braces.
void bandedMolar(cairo_t* cr, double cx, double cy, double w, double h, double outline);
// A five-pointed star pointing up: points at radius r, notches at r * inner.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner);
// Strokes the current path twice with round ends, wide in `outer` then narrow in
// `inner`: an outlined line (a tube, a wire, a hair) or a glow with a bright core.
void strokeTwice(cairo_t* cr, double outerWidth, Colour outer, double innerWidth, Colour inner);

struct TextStyle {
    double size = 32;  // pixels, the largest tried; shrinks until the text fits
    double minSize = 14;
    bool bold = true;
    Colour colour{0.15, 0.2, 0.3, 1};
    Colour outline{1, 1, 1, 0};  // drawn behind the glyphs when alpha > 0
    double outlineWidth = 0;
    bool centre = true;
    bool singleLine = false;  // shrink to fit the width instead of wrapping
    bool condensed = false;   // the narrower face of the same family
};

// The largest size from style.size down to style.minSize at which `text` fits the box.
double fitTextSize(cairo_t* cr, const std::string& text, double w, double h,
                   const TextStyle& style);

// Lays `text` out in DejaVu Sans, wrapped to the box, at the largest size from
// style.size down that fits, centred vertically. Returns the size used.
double drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                const TextStyle& style);

}  // namespace assetgen

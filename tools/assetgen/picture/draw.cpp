// Shared drawing helpers for the picture recipes.
#include "tools/assetgen/picture/draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace assetgen {
namespace {

// Turns colour strings into Colour values, builds and paints cairo paths, and fits pango text into
// boxes. The path builders (roundedRect, circle, starPath) paint nothing; fillOutlined or
// strokeTwice then paints the current path and uses it up, so the path must be built first.
// Outline shades are derived from the fill through darker. Both public text functions go through
// textLayout and fitLayout, so they settle on the same size for the same arguments.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

Colour parseColour(const std::string& text) {
    const Colour magenta{1, 0, 1, 1};
    if (text.empty() || text[0] != '#') {
        return magenta;
    }
    std::string hex = text.substr(1);
    // Short form doubles each digit: "#f80" becomes ff8800.
    if (hex.size() == 3) {
        hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    }
    if (hex.size() != 6 && hex.size() != 8) {
        return magenta;
    }
    // Alpha starts opaque and is overwritten only when eight digits make the loop run a fourth
    // time.
    double channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = hexDigit(hex[2 * i]);
        const int lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return magenta;
        }
        channels[i] = (hi * 16 + lo) / 255.0;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Alpha is dropped. Channels are clamped, then rounded: 0.5 * 255 = 127.5 gives 128, written as
// 80.
std::string toHex(Colour colour) {
    const auto channel = [](double value) {
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    // Exactly "#rrggbb" plus the terminator; the clamp above keeps each channel to two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.r), channel(colour.g),
                  channel(colour.b));
    return text;
}

// t is not clamped, so values outside 0 to 1 extrapolate past a or b.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour darker(Colour c, double amount) {
    // The target is a dark blue rather than black, and carries c's own alpha so that the mix
    // leaves transparency unchanged.
    return mix(c, {0.1, 0.12, 0.2, c.a}, amount);
}
Colour lighter(Colour c, double amount) {
    return mix(c, {1, 1, 1, c.a}, amount);
}

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Keeps opposite corners from overlapping: a 100 by 20 box asked for radius 30 gets 10, which
    // makes a pill.
    radius = std::min({radius, w / 2, h / 2});
    // Without a new subpath, cairo_arc would draw a line from the previous current point to the
    // first corner.
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right; cairo joins each arc to the next with a
    // straight line, which forms the sides.
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void plaster(cairo_t* cr, double cx, double cy, double length, double width, double angle,
             double outline) {
    cairo_save(cr);
    // Moving the origin to the centre before rotating makes the plaster turn about its own middle;
    // angle is in radians.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -length / 2, -width / 2, length, width, width / 2);
    fillOutlined(cr, parseColour("#ffd9b3"), outline);
    roundedRect(cr, -length / 6, -width * 0.4, length / 3, width * 0.8, std::min(6.0, width * 0.2));
    fillOutlined(cr, parseColour("#ffffff"), outline * 0.6);
    cairo_restore(cr);
}

void bandedMolar(cairo_t* cr, double cx, double cy, double w, double h, double outline) {
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, w * 0.3);
    fillOutlined(cr, parseColour("#fffdf5"), outline);
    const double bandH = h * 0.42;
    // Half an outline wider on each side, so the band reaches the outer edge of the tooth's
    // outline and covers it there.
    roundedRect(cr, cx - w / 2 - outline * 0.5, cy - bandH * 0.3, w + outline, bandH, bandH * 0.25);
    fillOutlined(cr, parseColour("#c0c8d4"), outline);
    roundedRect(cr, cx - w * 0.18, cy, w * 0.36, bandH * 0.4, bandH * 0.12);
    fillOutlined(cr, parseColour("#9aa7b8"), outline * 0.6);
    // The shine is an open line left of centre, so it is stroked directly instead of going through
    // fillOutlined.
    cairo_move_to(cr, cx - w * 0.38, cy - bandH * 0.1);
    cairo_line_to(cr, cx - w * 0.1, cy - bandH * 0.1);
    cairo_set_line_width(cr, outline * 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {1, 1, 1, 0.8});
    cairo_stroke(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 36 degrees starting straight up; even steps are points and odd ones
        // notches. With r = 10 and inner = 0.4 the radii alternate between 10 and 4.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double radius = (i % 2 == 0 ? 1.0 : inner) * r;
        cairo_line_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
    }
    cairo_close_path(cr);
}

void strokeTwice(cairo_t* cr, double outerWidth, Colour outer, double innerWidth, Colour inner) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outerWidth);
    setColour(cr, outer);
    // The path must survive for the second stroke. Widths 10 and 6 leave 2 of the outer colour
    // showing on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, innerWidth);
    setColour(cr, inner);
    cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, Colour fill, double width) {
    setColour(cr, fill);
    // No outline wanted: the plain fill still clears the path, as the stroke does below.
    if (width <= 0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    setColour(cr, darker(fill, 0.55));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void softBox(cairo_t* cr, double x, double y, double w, double h, double radius, Colour fill,
             double outline) {
    // A stroke is centred on its path, so the inset keeps it inside the box: for w = 100 and
    // outline = 4 the path spans 2 to 98 and the stroke 0 to 100.
    const double inset = outline / 2;
    roundedRect(cr, x + inset, y + inset, w - outline, h - outline, radius);
    // Filling and clipping each use up the path, so a copy is kept for the clip and the final
    // outline.
    cairo_path_t* path = cairo_copy_path(cr);
    fillOutlined(cr, fill, 0);
    // A lighter band over the top third gives the flat shape a little volume.
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    setColour(cr, lighter(fill, 0.3));
    roundedRect(cr, x + outline * 1.5, y + outline * 1.5, w - outline * 3, (h - outline * 3) * 0.35,
                radius * 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline comes after the restore, since the clip would cut off its outer half, and after
    // the highlight so that it lies on top.
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    if (outline > 0) {
        setColour(cr, darker(fill, 0.55));
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        // Drops the path just appended, or it would join the caller's next shape.
        cairo_new_path(cr);
    }
}

namespace {

using Layout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

Layout textLayout(cairo_t* cr, const std::string& text, double w, const TextStyle& style) {
    Layout layout(pango_cairo_create_layout(cr), g_object_unref);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    // With no width set pango does not wrap, so a single line is measured at its natural width.
    if (!style.singleLine) {
        pango_layout_set_width(layout.get(), static_cast<int>(w * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(layout.get(), style.centre ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    return layout;
}

void setTextSize(PangoLayout* layout, const TextStyle& style, double size) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "DejaVu Sans");
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_stretch(
        font, style.condensed ? PANGO_STRETCH_SEMI_CONDENSED : PANGO_STRETCH_NORMAL);
    // Absolute size is in pixels rather than points, so font resolution does not alter it.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
}

double fitLayout(PangoLayout* layout, double w, double h, const TextStyle& style) {
    double size = style.size;
    while (true) {
        setTextSize(layout, style, size);
        int textWidth = 0;
        int textHeight = 0;
        pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
        // At minSize the search stops even if the text still overflows. From 16.5 with a minimum
        // of 14 it tries 16.5, 15.5, 14.5 and 14.
        if ((textHeight <= h && textWidth <= w) || size <= style.minSize) {
            return size;
        }
        size = std::max(style.minSize, size - 1);
    }
}

}  // namespace

double fitTextSize(cairo_t* cr, const std::string& text, double w, double h,
                   const TextStyle& style) {
    const Layout layout = textLayout(cr, text, w, style);
    return fitLayout(layout.get(), w, h, style);
}

double drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                const TextStyle& style) {
    const Layout layout = textLayout(cr, text, w, style);
    // Also leaves the layout set to the returned size, which the measuring and drawing below rely
    // on.
    const double size = fitLayout(layout.get(), w, h, style);
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout.get(), &textWidth, &textHeight);
    // A single line is placed by hand; wrapped text is centred by pango in the width.
    const double left = style.singleLine && style.centre ? x + (w - textWidth) / 2 : x;
    cairo_save(cr);
    cairo_move_to(cr, left, y + (h - textHeight) / 2);
    // Stroked before the glyphs are filled, so they cover its inner half and only the outer half
    // shows.
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        pango_cairo_layout_path(cr, layout.get());
        setColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The stroke cleared the current point, which is where pango places the layout.
        cairo_move_to(cr, left, y + (h - textHeight) / 2);
    }
    setColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    return size;
}

}  // namespace assetgen

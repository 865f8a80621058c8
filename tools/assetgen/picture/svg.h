// SVG templates through librsvg: a whole template fitted to a rectangle, or one
// element of it, with CSS that recolours classes or hides elements.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

struct SvgDraw {
    std::filesystem::path file;
    // Where the template's whole canvas lands, in the surface's current user space.
    double x = 0, y = 0, width = 0, height = 0;
    std::string css;      // extra rules; they win over the template's own styles
    std::string element;  // "#id" to draw that element alone, empty for everything
};

// Returns "" or what went wrong.
std::string drawSvg(cairo_t* cr, const SvgDraw& draw);

// CSS that gives the listed classes or ids a fill colour: {".skin", "#f0c8a0"}.
std::string fillRule(const std::string& selector, const std::string& colour);
// CSS that hides the comma-separated element ids ("blink,mask").
std::string hideRule(const std::string& ids);

}  // namespace assetgen

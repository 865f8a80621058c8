// The game's characters: each is the one person template (assets/svg/person.svg)
// with some groups hidden and some classes recoloured.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// Eye centre of the template in its own units; owners and overlays are placed by it.
constexpr double kFigureEyeX = 250;
constexpr double kFigureEyeY = 250;
constexpr double kFigureWidth = 500;
constexpr double kFigureHeight = 1100;
constexpr const char* kFigureTemplate = "person";
// The template's groups above the shoulders and below them; the template draws every
// body group before every head group.
constexpr const char* kFigureHeadGroups =
    "hair-long,pigtails,head,hair-short,hair-top,cap,face,glasses,braces,eye-shield";
constexpr const char* kFigureBodyGroups = "body,coat,stethoscope,jersey-number,tie";

// The CSS that turns the template into character `name` (doctor, john, jack, jess,
// pitter), with the look's show=, hide= and .class= settings applied on top. The
// overlay groups (blink, mask) are hidden unless `keepOverlays`.
std::string figureCss(const std::string& name, const Look& look, bool keepOverlays);

// Draws character `name` at `scale` with its eye centre at (eyeX, eyeY), top-left
// coordinates of the current surface; the look's `body` (1 when absent) narrows the
// clothes under the head. Returns "" or the error.
std::string drawFigure(cairo_t* cr, const std::filesystem::path& svgDir, const std::string& name,
                       const Look& look, double eyeX, double eyeY, double scale);

// "223,854" -> 223, 854; false when malformed.
bool parsePoint(const std::string& text, double& x, double& y);

}  // namespace assetgen

// Drawing the contact sheet from the generated pictures.
#include "tools/assetgen/picture/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/png_write.h"

namespace assetgen {
namespace {

constexpr int kColumns = 12;
constexpr double kCell = 180;    // square the picture is fitted into
constexpr double kCaption = 34;  // two short lines under it
constexpr double kGap = 8;

// A grey checkerboard shows where a picture is transparent.
void checkerboard(cairo_t* cr, double x, double y, double size) {
    // Edge squares are cut to fit, so the board never spills over the cell; at 180 it is exactly
    // 15 squares a side.
    const double square = 12;
    for (int row = 0; row * square < size; ++row) {
        for (int column = 0; column * square < size; ++column) {
            const double shade = (row + column) % 2 == 0 ? 0.86 : 0.95;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + column * square, y + row * square,
                            std::min(square, size - column * square),
                            std::min(square, size - row * square));
            cairo_fill(cr);
        }
    }
}

}  // namespace

bool writeContactSheet(const std::filesystem::path& manifestPath,
                       const std::filesystem::path& assetDir, const std::filesystem::path& out) {
    const Manifest manifest = readManifest(manifestPath.string());
    // Errors are printed but do not stop the sheet, unlike in generate(); the rows that parsed are
    // still drawn.
    for (const auto& error : manifest.errors) {
        std::fprintf(stderr, "%s: %s\n", manifestPath.string().c_str(), error.c_str());
    }
    // Points into `manifest.rows`, which must stay unchanged while the sheet is drawn.
    std::vector<const ManifestRow*> pictures;
    for (const auto& row : manifest.rows) {
        if (row.kind == "picture") {
            pictures.push_back(&row);
        }
    }
    // Rounds up: 25 pictures need (25 + 11) / 12 = 3 rows. At least one row is kept so that an
    // empty manifest still gives a valid sheet.
    const int rows = std::max(1, static_cast<int>((pictures.size() + kColumns - 1) / kColumns));
    // The width is fixed at 12 * 188 + 8 = 2264 pixels; each row adds 222 to the height.
    const int width = static_cast<int>(kColumns * (kCell + kGap) + kGap);
    const int height = static_cast<int>(rows * (kCell + kCaption + kGap) + kGap);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sheet(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int missing = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const ManifestRow& row = *pictures[i];
        const double x = kGap + static_cast<double>(i % kColumns) * (kCell + kGap);
        const double y = kGap + static_cast<double>(i / kColumns) * (kCell + kCaption + kGap);
        checkerboard(cr, x, y, kCell);
        cairo_surface_t* picture =
            cairo_image_surface_create_from_png((assetDir / row.file).c_str());
        // Cairo reports a missing or unreadable file through the surface's status, not a null
        // pointer, so both cases count as missing.
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(picture);
            const double h = cairo_image_surface_get_height(picture);
            // Shrinks but never enlarges. A 768x1024 picture is scaled by 180 / 1024 to 135x180
            // and centred with 22.5 free on either side; a 64x64 one keeps its size.
            const double scale = std::min(1.0, kCell / std::max(w, h));
            // The save and restore pair undoes the shift and scale; without it they would pile up
            // and misplace the caption and later cells.
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            ++missing;
            cairo_set_source_rgba(cr, 0.9, 0.1, 0.1, 0.5);
            cairo_rectangle(cr, x, y, kCell, kCell);
            cairo_fill(cr);
        }
        // Needed in both branches, since a failed load also returns a surface to release.
        cairo_surface_destroy(picture);
        TextStyle caption;
        caption.size = 12;
        caption.minSize = 7;
        caption.bold = false;
        // The size shown is the one the manifest asks for, not the one read from the PNG.
        drawText(cr, row.file + "\n" + std::to_string(row.width) + "x" + std::to_string(row.height),
                 x, y + kCell, kCell, kCaption, caption);
    }
    // Ends the drawing context; the surface itself belongs to `sheet` and lives on for writePng.
    cairo_destroy(cr);
    const std::string error = writePng(sheet.get(), out);
    if (!error.empty()) {
        std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
        return false;
    }
    std::printf("contact sheet: %zu pictures, %d missing: %s\n", pictures.size(), missing,
                out.string().c_str());
    // The sheet is already written by now; a missing picture still makes the result false, which
    // main turns into exit code 1.
    return missing == 0;
}

}  // namespace assetgen

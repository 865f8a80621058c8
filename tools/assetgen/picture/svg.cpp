// Drawing SVG templates with librsvg.
#include "tools/assetgen/picture/svg.h"

#include <librsvg/rsvg.h>

#include <sstream>

namespace assetgen {

// Loads an SVG file, lays optional CSS over it and renders the whole document or one element into
// the caller's cairo context; two helpers write such CSS. Each rule they return ends in a newline,
// so results can be joined into one SvgDraw::css string. Failures come back as text that starts
// with the file name.
std::string drawSvg(cairo_t* cr, const SvgDraw& draw) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(draw.file.c_str(), &error);
    if (handle == nullptr) {
        std::string message = error != nullptr ? error->message : "cannot read";
        g_clear_error(&error);
        return draw.file.filename().string() + ": " + message;
    }
    // The template's own styles are author rules; ours come as a user sheet, so every
    // declaration in it is marked important to win.
    if (!draw.css.empty() &&
        !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(draw.css.data()),
                                    draw.css.size(), &error)) {
        // The text is copied first because clearing the error frees it.
        std::string message = error->message;
        g_clear_error(&error);
        g_object_unref(handle);
        return draw.file.filename().string() + ": css: " + message;
    }
    const RsvgRectangle viewport{draw.x, draw.y, draw.width, draw.height};
    // Both calls get the rectangle of the full canvas, so a lone element keeps the place and scale
    // it has in the whole drawing.
    const bool ok =
        draw.element.empty()
            ? rsvg_handle_render_document(handle, cr, &viewport, &error)
            : rsvg_handle_render_layer(handle, cr, draw.element.c_str(), &viewport, &error);
    std::string message;
    if (!ok) {
        message = draw.file.filename().string() + ": " + (error ? error->message : "render failed");
        g_clear_error(&error);
    }
    g_object_unref(handle);
    return message;
}

std::string fillRule(const std::string& selector, const std::string& colour) {
    return selector + "{fill:" + colour + " !important}\n";
}

std::string hideRule(const std::string& ids) {
    std::ostringstream css;
    std::istringstream list(ids);
    std::string id;
    while (std::getline(list, id, ',')) {
        // Skips the empty piece in a list like "a,,b", which would otherwise give a selector of a
        // bare "#".
        if (!id.empty()) {
            css << '#' << id << "{display:none !important}\n";
        }
    }
    return css.str();
}

}  // namespace assetgen
